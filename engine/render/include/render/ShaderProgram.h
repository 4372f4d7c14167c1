#pragma once
// A linked GL program built from an embedded shader pair. Needs a current GL context.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/MathUtil.h"
#include "render/ShaderSource.h"

namespace pl {

class ShaderProgram {
public:
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links the embedded program `name` for `target` with the given feature
    // switches. On failure returns nullptr and sets `error` to the program, stage and the
    // driver's log.
    static std::unique_ptr<ShaderProgram> Build(std::string_view name, ShaderTarget target, std::string* error,
                                                const std::vector<std::string>& features = {});
    // Compiles one stage's text alone; empty string on success, else the driver's log.
    static std::string CompileCheck(ShaderStage stage, const std::string& text);

    void Use() const;
    unsigned id() const { return id_; }
    const std::string& name() const { return name_; }

    // Uniform setters; unknown names (optimised away or misspelt) are ignored.
    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const Vec2& v);
    void Set(const char* uniform, const Vec3& v);
    void Set(const char* uniform, const Vec4& v);
    void Set(const char* uniform, const glm::mat3& v);
    void Set(const char* uniform, const Mat4& v);

private:
    ShaderProgram(std::string name, unsigned id) : name_(std::move(name)), id_(id) {}
    int Location(const char* uniform);

    std::string name_;
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace pl
