// draw_2d.cpp — filled rectangles, outlines, panels and the window-pixel projection.
#include "graphics/draw_2d.h"

#include <GL/gl.h>

namespace {

void outline(float x, float y, float w, float h, float r, float g, float b, float a, float lineWidth) {
    glLineWidth(lineWidth);
    glColor4f(r, g, b, a);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
    glLineWidth(1.0f);
}

} // namespace

void fillQuad2D(float x0, float y0, float x1, float y1, const float c[4]) {
    glColor4f(c[0], c[1], c[2], c[3]);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

void menuDrawBorder(float x, float y, float w, float h, float r, float g, float b, float lineWidth) {
    outline(x, y, w, h, r, g, b, 1.0f, lineWidth);
}

void drawBorder2DAlpha(float x, float y, float w, float h, float r, float g, float b, float a,
                       float lineWidth) {
    outline(x, y, w, h, r, g, b, a, lineWidth);
}

void fillRect2D(float x, float y, float w, float h, float r, float g, float b, float a) {
    const float c[4] = {r, g, b, a};
    fillQuad2D(x, y, x + w, y + h, c);
}

void drawPanel2D(float x, float y, float w, float h, const float fill[4], const float line[4],
                 float lineWidth) {
    fillQuad2D(x, y, x + w, y + h, fill);
    outline(x, y, w, h, line[0], line[1], line[2], line[3], lineWidth);
}

void beginUi2D(int windowW, int windowH) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowW, windowH, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Every 2D pass starts from the same state, whatever the pass before left: no texture
    // (a plain quad would take the last one bound, a string's, and vanish), no depth,
    // alpha or scissor test, thin lines.
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST); // the world passes leave it on; it would eat text edges
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glLineWidth(1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void endUi2D() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
