#pragma once
// A device context on the view's surface, for drawing between paints (animation, cross-hairs); the
// window shows what was drawn when it goes away.
#include "platform/DeviceContext.h"

class CScreenHost;

class CClientDC : public CDC {
public:
    explicit CClientDC(CScreenHost* host);
    ~CClientDC();

private:
    CScreenHost* m_host;
};
