#pragma once

#include <algorithm>

namespace tv {

struct TPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
    TPoint operator+(TPoint o) const { return {x + o.x, y + o.y}; }
    TPoint operator-(TPoint o) const { return {x - o.x, y - o.y}; }
    TPoint& operator+=(TPoint o) { x += o.x; y += o.y; return *this; }
    TPoint& operator-=(TPoint o) { x -= o.x; y -= o.y; return *this; }
};

// A half-open rectangle: A is the top left cell, B the cell just past the bottom right one.
struct TRect {
    TPoint A;
    TPoint B;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
    TRect(TPoint a, TPoint b) : A(a), B(b) {}

    friend bool operator==(const TRect&, const TRect&) = default;

    void Move(int dx, int dy) { A.x += dx; A.y += dy; B.x += dx; B.y += dy; }
    void Grow(int dx, int dy) { A.x -= dx; A.y -= dy; B.x += dx; B.y += dy; }
    void Intersect(const TRect& r) {
        A.x = std::max(A.x, r.A.x); A.y = std::max(A.y, r.A.y);
        B.x = std::min(B.x, r.B.x); B.y = std::min(B.y, r.B.y);
    }
    void Union(const TRect& r) {
        A.x = std::min(A.x, r.A.x); A.y = std::min(A.y, r.A.y);
        B.x = std::max(B.x, r.B.x); B.y = std::max(B.y, r.B.y);
    }
    bool Contains(TPoint p) const { return p.x >= A.x && p.x < B.x && p.y >= A.y && p.y < B.y; }
    bool Empty() const { return A.x >= B.x || A.y >= B.y; }
    int Width() const { return B.x - A.x; }
    int Height() const { return B.y - A.y; }
};

}  // namespace tv
