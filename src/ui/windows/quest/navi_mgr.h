#pragma once
// Least body of the navigation manager until the navigation subsystem lands: no route is
// ever shown, so there are no marks to draw.

struct Matrix;

class CNaviMgr {
public:
    static CNaviMgr& GetInstance();
    void RenderPath(const Matrix& view) { (void)view; }
};
