#pragma once
// The shader bodies embedded at build time (see cmake/EmbedShaders.cmake).

namespace pl::detail {

struct EmbeddedShader {
    const char* file;  // e.g. "lit.vert"
    const char* body;
};

extern const EmbeddedShader kEmbeddedShaders[];
extern const int kEmbeddedShaderCount;

}  // namespace pl::detail
