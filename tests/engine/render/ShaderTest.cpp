/*
 * Checks the engine's shader sources at three levels: the text itself, an external reference
 * compiler run as a subprocess, and real GL drivers. The compiler and driver checks both go
 * through each program's feature combinations, so a switch that breaks only in company with
 * another still shows up. The text and reference compiler tests need no window. The driver tests
 * share a fixture that opens a desktop or ES context first, since compiling and linking need a
 * current one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "GlWindow.h"
#include "render/ShaderProgram.h"
#include "render/ShaderSource.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// The reference compiler picks the stage from the file suffix, so these must stay .vert and .frag.
const char* Ext(ShaderStage s) { return s == ShaderStage::Vertex ? ".vert" : ".frag"; }

// Every combination of a program's feature switches.
std::vector<std::vector<std::string>> Variants(const std::string& program) {
    const auto features = ShaderSource::Features(program);
    std::vector<std::vector<std::string>> out;
    // Each bit of the mask switches one feature, so lit with its five gives 32 variants; mask 5
    // picks features 0 and 2. A program without features still gets one pass, with an empty list,
    // and so is not left out.
    for (unsigned mask = 0; mask < (1u << features.size()); ++mask) {
        std::vector<std::string> v;
        for (size_t i = 0; i < features.size(); ++i)
            if (mask & (1u << i)) v.push_back(features[i]);
        out.push_back(v);
    }
    return out;
}

// The separator leads each name, so lit with PL_FOG becomes lit_PL_FOG and an empty list adds
// nothing.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "_" + x;
    return s;
}

TEST(ShaderSource, EveryProgramHasBothStagesAndNoVersionOfItsOwn) {
    const auto names = ShaderSource::ProgramNames();
    EXPECT_EQ(names, (std::vector<std::string>{"lit", "outline", "shadow", "sprite"}));
    for (const std::string& n : names) {
        for (ShaderStage st : {ShaderStage::Vertex, ShaderStage::Fragment}) {
            const auto body = ShaderSource::Body(n, st);
            // Stops here on an empty body, as the search below would pass on it without having
            // checked anything.
            ASSERT_FALSE(body.empty()) << n << Ext(st);
            // The header per target supplies #version; a body with its own would break one target.
            EXPECT_EQ(body.find("#version"), std::string_view::npos) << n << Ext(st);
        }
    }
    EXPECT_EQ(ShaderSource::Features("lit"),
              (std::vector<std::string>{"PL_FOG", "PL_SHADOWS", "PL_SOFT_SHADOWS", "PL_TEXTURE", "PL_UNLIT"}));
    EXPECT_TRUE(ShaderSource::Features("sprite").empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // #version has to come before everything else.
    EXPECT_EQ(ShaderSource::Compose(ShaderTarget::Es300, ShaderStage::Fragment, "x").rfind("#version 300 es\n", 0), 0u);
    EXPECT_EQ(ShaderSource::Compose(ShaderTarget::Desktop330, ShaderStage::Vertex, "x").rfind("#version 330 core\n", 0),
              0u);
}

// GLSL ES 3.00 is checked with the reference compiler (glslangValidator), so no ES driver is
// needed; desktop text goes through it too.
TEST(ShaderSource, EveryShaderPassesTheReferenceCompilerForBothTargets) {
    const std::string validator = GLSLANG_VALIDATOR;
    // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing.
    if (validator.empty() || validator.find("NOTFOUND") != std::string::npos)
        GTEST_SKIP() << "glslangValidator not installed (Debian package glslang-tools)";
    const fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "render" / "shaders";
    fs::create_directories(dir);
    for (const std::string& n : ShaderSource::ProgramNames()) {
        for (const auto& features : Variants(n)) {
            for (ShaderTarget t : {ShaderTarget::Es300, ShaderTarget::Desktop330}) {
                for (ShaderStage st : {ShaderStage::Vertex, ShaderStage::Fragment}) {
                    const fs::path file =
                        dir / (n + Joined(features) + (t == ShaderTarget::Es300 ? "_es" : "_gl") + Ext(st));
                    // The temporary stream closes at the end of this statement, so the whole text
                    // is on disk before the validator opens it.
                    std::ofstream(file) << ShaderSource::Compose(t, st, ShaderSource::Body(n, st), features);
                    const std::string cmd = validator + " " + file.string() + " 2>&1";
                    FILE* p = popen(cmd.c_str(), "r");
                    ASSERT_TRUE(p);
                    std::string out;
                    char buf[512];
                    while (fgets(buf, sizeof buf, p)) out += buf;
                    // Output is read to its end before closing, so the validator can't stall on a
                    // full pipe; zero means it exited normally with success.
                    EXPECT_EQ(pclose(p), 0) << file << "\n" << out;
                }
            }
        }
    }
}

class GlShaderTest : public testing::Test {
protected:
    void Open(bool es) {
        std::string error;
        GlWindowOptions o;
        o.es = es;
        window_ = GlWindow::Create(o, &error);
        if (!window_) GTEST_SKIP() << "no " << (es ? "GLES 3.0" : "GL 3.3 core") << " context: " << error;
    }
    void CompileAndLinkAll(ShaderTarget target) {
        for (const std::string& n : ShaderSource::ProgramNames()) {
            for (const auto& features : Variants(n)) {
                std::string error;
                EXPECT_TRUE(ShaderProgram::Build(n, target, &error, features)) << error;
            }
        }
    }
    // Held by the fixture so the context outlives Open and lasts through the test body.
    std::unique_ptr<GlWindow> window_;
};

TEST_F(GlShaderTest, EveryProgramCompilesAndLinksOnTheDesktopDriver) {
    Open(false);
    CompileAndLinkAll(ShaderTarget::Desktop330);
}

TEST_F(GlShaderTest, EveryProgramCompilesAndLinksOnAnEsDriverWhenThereIsOne) {
    Open(true);
    CompileAndLinkAll(ShaderTarget::Es300);
}

TEST_F(GlShaderTest, BuildErrorsNameTheProgramAndStage) {
    Open(false);
    std::string error;
    EXPECT_FALSE(ShaderProgram::Build("missing", ShaderTarget::Desktop330, &error));
    EXPECT_NE(error.find("shader 'missing': no vertex stage"), std::string::npos) << error;
    const std::string log = ShaderProgram::CompileCheck(
        ShaderStage::Fragment,
        ShaderSource::Compose(ShaderTarget::Desktop330, ShaderStage::Fragment, "void main() { oops; }"));
    EXPECT_FALSE(log.empty());
}

}  // namespace
}  // namespace pl
