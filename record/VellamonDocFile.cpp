// Saving and loading of the experiment record (to be completed).
#include "platform/core/Archive.h"
#include "record/CurveFitTrial.h"
#include "record/VellamonDoc.h"

const CRuntimeClass CCurveFitTrial::classCCurveFitTrial = { "CCurveFitTrial", 1,
    []() -> std::unique_ptr<CObject> { return std::make_unique<CCurveFitTrial>(); } };

void CCurveFitTrial::Serialize(CArchive&) { }

void CVellamonDoc::Serialize(CArchive& ar)
{
    if (serializeViewHook)
        serializeViewHook(ar);
}
