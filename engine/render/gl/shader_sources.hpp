#pragma once
// The renderer's GLSL. Sources are written once, without a #version line,
// inside the common subset of GLSL 330 core and GLSL ES 300; the dialect's
// header is put in front when a program is built, so a phone build swaps
// only the header.

#include <string>
#include <string_view>
#include <vector>

namespace engine::render::gl {

enum class ShaderDialect { Desktop330, Es300 };

struct ShaderSource {
    std::string_view name;
    std::string vertex;    ///< without #version
    std::string fragment;  ///< without #version
};

std::string withHeader(ShaderDialect dialect, std::string_view body);

ShaderSource litShader();
ShaderSource depthShader();
ShaderSource skyShader();
ShaderSource particleShader();
ShaderSource postShader();
ShaderSource uiShader();
std::vector<ShaderSource> allShaders();

}  // namespace engine::render::gl
