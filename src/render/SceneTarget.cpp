/*
 * Sends drawing into renderbuffers of its own and blits the colour back to the framebuffer that
 * was bound before. Begin rebuilds the storage only when the size or sample count changes and
 * keeps the outer binding in target_. Resolve relies on that binding, so it may follow only a
 * Begin that returned true.
 */
#include "render/SceneTarget.h"

#include <algorithm>
#include <cmath>

namespace render {

SceneTarget::~SceneTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

bool SceneTarget::Begin(int width, int height, int samples, float scale) {
    if (samples <= 1) samples = 0;
    // Multisampling wins over scaling, because GL cannot resolve samples and resize in one blit: 4
    // samples at 0.5 become 4 samples at full size.
    if (samples > 0 || scale >= 1) scale = 1;
    if (samples == 0 && scale >= 1) return false;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    if (w != width_ || h != height_ || samples != samples_) {
        // A failure is remembered with its size and sample count, so the same request returns
        // false without another attempt.
        failed_ = false;
        if (!framebuffer_) {
            glGenFramebuffers(1, &framebuffer_);
            glGenRenderbuffers(1, &colour_);
            glGenRenderbuffers(1, &depth_);
        }
        // Building the target changes the binding; putting it back leaves the caller's framebuffer
        // bound even on failure.
        GLint bound = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        failed_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        width_ = w;
        height_ = h;
        samples_ = samples;
    }
    if (failed_) return false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void SceneTarget::Resolve(int width, int height) {
    // Only colour is copied; depth stays behind.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target_));
    // A multisampled picture is resolved at its own size; a smaller one is filtered up.
    const bool scaled = width != width_ || height != height_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
}

} // namespace render
