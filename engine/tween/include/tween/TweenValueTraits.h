#pragma once
// The arithmetic a value tween needs from its value type. The default fits float, double and
// the glm vectors; specialise it to tween a type of your own.
#include <cmath>

#include "base/MathUtil.h"

namespace pl {

template <class T>
struct TweenValueTraits {
    static T Zero() { return T(0); }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float s) { return a * s; }
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
};

// Integers round to the nearest value at every step.
template <>
struct TweenValueTraits<int> {
    static int Zero() { return 0; }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, float s) { return static_cast<int>(std::lround(static_cast<double>(a) * s)); }
    static int Lerp(int a, int b, float t) { return a + Scale(b - a, t); }
};

// Colours blend channel by channel, alpha included.
template <>
struct TweenValueTraits<Color> {
    static Color Zero() { return {0, 0, 0, 0}; }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
    static Color Lerp(const Color& a, const Color& b, float t) { return Add(a, Scale(Sub(b, a), t)); }
};

}  // namespace pl
