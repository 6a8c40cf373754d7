#pragma once
// Least body of the base of everything the world holds on a map, until the actor subsystem
// lands: a step that keeps the object, a drawing that draws nothing and a message operation.

#include <cstdint>

struct Matrix;

class CGameObject {
public:
    CGameObject() = default;
    virtual ~CGameObject() = default;
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // False: the world removes and deletes the object.
    virtual bool OnProcess() { return true; }
    virtual void Render(const Matrix& view) { (void)view; }
    virtual intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c) {
        (void)sender;
        (void)message;
        (void)a;
        (void)b;
        (void)c;
        return 0;
    }
};
