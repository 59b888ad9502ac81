#pragma once
// Errors from the renderer: a file that cannot be read or written, a shader
// the driver rejects, a frame buffer the driver cannot build.

#include <stdexcept>
#include <string>

namespace engine::render {

class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::render
