#pragma once
// Shader text: one common body per stage, with the version and precision header of the target
// prepended, so every shader runs on desktop GL 3.3 core and on GLSL ES 3.00 devices.
#include <string>
#include <string_view>
#include <vector>

namespace pl {

enum class ShaderTarget { Desktop330, Es300 };
enum class ShaderStage { Vertex, Fragment };

class ShaderSource {
public:
    // Names of every embedded program ("lit", "outline", "shadow", "sprite").
    static std::vector<std::string> ProgramNames();
    // The common body of a program's stage, or empty when there is none.
    static std::string_view Body(std::string_view program, ShaderStage stage);
    // The header that starts every shader of a target.
    static std::string Header(ShaderTarget target, ShaderStage stage);
    // Header + one "#define NAME 1" per feature + body: text ready for glShaderSource.
    static std::string Compose(ShaderTarget target, ShaderStage stage, std::string_view body,
                               const std::vector<std::string>& features = {});
    // The feature switches (PL_...) a program's stages test with #ifdef, each variant being a
    // subset of them.
    static std::vector<std::string> Features(std::string_view program);
};

}  // namespace pl
