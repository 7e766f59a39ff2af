#pragma once
// Serialisable objects: a run-time class (name, schema, factory) that the archive writes as a tag.
#include <cstdint>
#include <memory>

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* className;
    uint16_t schema;
    std::unique_ptr<CObject> (*create)();
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    virtual void Serialize(CArchive& ar) = 0;
};
