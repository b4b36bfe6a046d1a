// Stand-ins for the two drawers that keep every call instead of drawing, so that
// what a view draws can be checked without a window.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

struct RecordingRects : UV::RectManager {
    void drawRect(const UV::Rect& rect) override { rects.push_back(rect); }
    std::vector<UV::Rect> rects;
};

struct TextCall {
    float x;
    float y;
    int font;
    std::string text;
};

struct RecordingFonts : UV::FontManager {
    void draw(float x, float y, int fontIndex, const char* format, ...) override
        __attribute__((format(printf, 5, 6))) {
        char text[256] = "";
        va_list values;
        va_start(values, format);
        std::vsnprintf(text, sizeof text, format, values);
        va_end(values);
        calls.push_back({x, y, fontIndex, text});
    }
    void drawPlain(float x, float y, int fontIndex, const char* text) override {
        calls.push_back({x, y, fontIndex, text});
    }
    std::vector<TextCall> calls;
};
