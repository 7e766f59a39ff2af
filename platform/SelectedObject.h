#pragma once
// A pen, brush or font selected into a device context while this object lives: what was selected
// before is selected again when it goes away, whatever was selected in between.
#include "platform/DeviceContext.h"

template <class Object> class CSelectedObject {
public:
    CSelectedObject(CDC& dc, const Object* object)
        : m_dc(dc)
        , m_previous(dc.SelectObject(object))
    {
    }
    ~CSelectedObject() { m_dc.SelectObject(m_previous); }
    CSelectedObject(const CSelectedObject&) = delete;
    CSelectedObject& operator=(const CSelectedObject&) = delete;

private:
    CDC& m_dc;
    const Object* m_previous;
};
