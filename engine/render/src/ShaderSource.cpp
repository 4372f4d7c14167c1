/*
 * Looks up shader bodies in the embedded table and assembles the text handed to the GLSL compiler.
 * A program is a pair of table entries sharing a base name, told apart by suffix. Compose puts the
 * target's header and the feature defines before the body, while Features scans the bodies for the
 * switches they test.
 */
#include "render/ShaderSource.h"

#include <algorithm>
#include <cctype>

#include "ShaderTable.h"

namespace pl {

namespace {

constexpr std::string_view kVertexSuffix = ".vert";
constexpr std::string_view kFragmentSuffix = ".frag";
constexpr std::string_view kIfdef = "#ifdef ";
constexpr std::string_view kFeaturePrefix = "PL_";

std::string_view Suffix(ShaderStage stage) { return stage == ShaderStage::Vertex ? kVertexSuffix : kFragmentSuffix; }

}  // namespace

std::vector<std::string> ShaderSource::ProgramNames() {
    std::vector<std::string> names;
    for (int i = 0; i < detail::kEmbeddedShaderCount; ++i) {
        std::string_view file = detail::kEmbeddedShaders[i].file;
        // Only vertex entries yield names, so a program counts once and a lone fragment file is
        // not listed.
        if (!file.ends_with(kVertexSuffix)) continue;
        names.emplace_back(file.substr(0, file.size() - kVertexSuffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string_view ShaderSource::Body(std::string_view program, ShaderStage stage) {
    const std::string file = std::string(program) + std::string(Suffix(stage));
    for (int i = 0; i < detail::kEmbeddedShaderCount; ++i)
        if (file == detail::kEmbeddedShaders[i].file) return detail::kEmbeddedShaders[i].body;
    // An empty view means no such entry; ShaderProgram::Build reports it as a missing stage.
    return {};
}

std::string ShaderSource::Header(ShaderTarget target, ShaderStage stage) {
    if (target == ShaderTarget::Desktop330) return "#version 330 core\n#define PL_GLES 0\n";
    std::string h = "#version 300 es\n#define PL_GLES 1\nprecision highp float;\nprecision highp int;\n";
    // ES has no default precision for shadow samplers in fragment shaders.
    if (stage == ShaderStage::Fragment) h += "precision highp sampler2DShadow;\nprecision mediump sampler2D;\n";
    return h;
}

std::string ShaderSource::Compose(ShaderTarget target, ShaderStage stage, std::string_view body,
                                  const std::vector<std::string>& features) {
    // The header goes first because GLSL requires #version before anything but comments and
    // whitespace.
    std::string text = Header(target, stage);
    for (const std::string& f : features) text += "#define " + f + " 1\n";
    // Restarts line numbering, so positions in compile logs refer to the body, however many
    // defines precede it.
    text += "#line 1\n";
    text += body;
    return text;
}

std::vector<std::string> ShaderSource::Features(std::string_view program) {
    std::vector<std::string> out;
    for (ShaderStage st : {ShaderStage::Vertex, ShaderStage::Fragment}) {
        const std::string_view body = Body(program, st);
        for (size_t at = body.find(kIfdef); at != std::string_view::npos; at = body.find(kIfdef, at + 1)) {
            // The name runs from after the directive to the first character that is not
            // alphanumeric or an underscore: "#ifdef PL_FOG" yields PL_FOG.
            size_t b = at + kIfdef.size();
            size_t e = b;
            while (e < body.size() && (std::isalnum(static_cast<unsigned char>(body[e])) || body[e] == '_')) ++e;
            std::string name(body.substr(b, e - b));
            // Other macros are skipped, and a feature tested in several places or in both stages
            // is listed once.
            if (name.rfind(kFeaturePrefix, 0) == 0 && std::find(out.begin(), out.end(), name) == out.end())
                out.push_back(std::move(name));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace pl
