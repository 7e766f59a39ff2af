#pragma once
// A little-endian binary archive over a QIODevice, for storing or loading a document.
// Counts are a uint16, or 0xFFFF followed by a uint32; double arrays are a count and the raw
// elements; objects are written with class tags (0 null, 0xFFFF new class, 0x8000 + index known
// class) and one index sequence for classes and objects alike.
// Loading throws CArchiveException when the stream ends early or holds something unexpected.
#include "platform/core/Object.h"

#include <QIODevice>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

class CArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CArchive {
public:
    enum class Mode { Store, Load };

    CArchive(QIODevice* device, Mode mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == Mode::Store; }
    bool IsLoading() const { return m_mode == Mode::Load; }

    // Raw bytes.
    void Write(const void* data, qint64 size);
    void Read(void* data, qint64 size);
    // Bytes left to read (loading only).
    qint64 BytesRemaining() const;

    CArchive& operator<<(int32_t value);
    CArchive& operator<<(uint16_t value);
    CArchive& operator<<(uint32_t value);
    CArchive& operator<<(double value);
    CArchive& operator>>(int32_t& value);
    CArchive& operator>>(uint16_t& value);
    CArchive& operator>>(uint32_t& value);
    CArchive& operator>>(double& value);

    void WriteCount(uint32_t count);
    uint32_t ReadCount();

    void WriteDoubleArray(const std::vector<double>& values);
    // Checks the count against the bytes left before resizing.
    void ReadDoubleArray(std::vector<double>& values);

    // Writes an object reference (null allowed).
    void WriteObject(const CObject* object);
    // Reads a new object of the expected class (or null). A back-reference to an object read
    // before, an unknown tag, a wrong class name or schema is a format error.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass* expected);

    // Writes any buffered bytes; storing fails with CArchiveException when the device refuses them.
    void Flush();

private:
    QIODevice* m_device;
    Mode m_mode;
    // One index sequence for classes and objects (0 is null).
    uint32_t m_nextIndex = 1;
    std::vector<std::pair<const CRuntimeClass*, uint32_t>> m_classIndex;
    std::vector<uint32_t> m_objectIndices;
};
