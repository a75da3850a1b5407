/*
 * Renders frames into a framebuffer of its own and writes them to files. The hidden window only
 * supplies the GL context, so its 64 by 64 size does not limit a picture. Window_ is declared
 * before picture_, so the context exists before the drawer is built and outlives it.
 */
#include "render/Photographer.h"

#include "render/FrameDrawer.h"
#include "render/Gl.h"
#include "render/Screenshot.h"

#include <stdexcept>

namespace render {

Photographer::Photographer()
    : window_("Stunt Game (off-screen)", 64, 64, true), picture_(std::make_unique<FrameDrawer>()) {}

Photographer::~Photographer() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void Photographer::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Forgetting the size makes the next request for it try again instead of taking the early
        // return above.
        width_ = height_ = 0;
        throw std::runtime_error("off-screen framebuffer of " + std::to_string(width) + "x" +
                                 std::to_string(height) + " is not supported by this OpenGL");
    }
    width_ = width;
    height_ = height;
}

void Photographer::Capture(const std::string& file, int width, int height, bool interface) {
    Resize(width, height);
    // Resize returns without binding anything when the size is unchanged, so the framebuffer is
    // bound here each time. It must stay bound until the screenshot has been read.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    picture_->Draw(width, height, nullptr, interface);
    WriteScreenshot(file, width, height); // reads the bound framebuffer's colour
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace render
