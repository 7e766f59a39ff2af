#pragma once
// A little-endian binary archive over a QIODevice, for storing or loading a document, or over bytes
// in memory for loading.
// Counts are a uint16, or 0xFFFF followed by a uint32; double arrays are a count and the raw
// elements; objects are written with class tags (0 null, 0xFFFF new class, 0x8000 + index known
// class) and one index sequence for classes and objects alike.
// Loading throws CArchiveException when the stream ends early or holds something unexpected;
// storing throws it when the device refuses the bytes.
#include "platform/core/Object.h"

#include <QByteArrayView>
#include <QIODevice>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// A format error while loading, or a write error while storing.
class CArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes or reads one document stream; the device must be open and stay open while in use.
class CArchive {
public:
    enum class Mode { Store, Load };

    // Tags of object references.
    static constexpr uint16_t kNullTag = 0;
    static constexpr uint16_t kNewClassTag = 0xFFFF;
    static constexpr uint16_t kClassTag = 0x8000;
    // A count of 0xFFFF or more is this uint16 followed by the count as a uint32.
    static constexpr uint16_t kCountEscape = 0xFFFF;

    CArchive(QIODevice* device, Mode mode);
    // Loads from bytes, which must stay in place while the archive is in use. It never asks a
    // device anything, so a file read whole into memory is parsed without a system call.
    explicit CArchive(QByteArrayView bytes);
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
    // Throws unless count items of bytesEach bytes could still be read; call it before allocating.
    void RequireBytes(uint64_t count, uint64_t bytesEach) const;

    CArchive& operator<<(int32_t value);
    CArchive& operator<<(uint16_t value);
    CArchive& operator<<(uint32_t value);
    CArchive& operator<<(double value);
    CArchive& operator>>(int32_t& value);
    CArchive& operator>>(uint16_t& value);
    CArchive& operator>>(uint32_t& value);
    CArchive& operator>>(double& value);

    // Stores the value or loads into it, as the mode says; lets one function serve both ways.
    template <class T> CArchive& Exchange(T& value)
    {
        return IsStoring() ? (*this << static_cast<const T&>(value)) : (*this >> value);
    }

    void WriteCount(uint32_t count);
    uint32_t ReadCount();

    void WriteDoubleArray(const std::vector<double>& values);
    // Checks the count against the bytes left before resizing.
    void ReadDoubleArray(std::vector<double>& values);
    void ExchangeDoubleArray(std::vector<double>& values);

    // Writes an object reference (null allowed). Every object is written in full with its class
    // tag: the stream never holds back-references.
    void WriteObject(const CObject* object);
    // Reads a new object of the expected class (or null). A back-reference to an object read
    // before, an unknown tag, a wrong class name or schema is a format error.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass* expected);

    // Pushes written bytes to the file; throws CArchiveException when the device refuses them.
    void Flush();

private:
    template <class T> void WriteValue(T value);
    template <class T> T ReadValue();
    void RequireMode(Mode mode) const;
    void WriteClassTag(const CRuntimeClass* runtimeClass);
    void ReadNewClass(const CRuntimeClass* expected);
    void RequireKnownClass(uint32_t index, const CRuntimeClass* expected) const;

    QIODevice* m_device = nullptr;
    Mode m_mode;
    // Loading from memory (no device): the bytes and how many of them have been read.
    QByteArrayView m_bytes;
    qint64 m_position = 0;
    // One index sequence for classes and objects (0 is null).
    uint32_t m_nextIndex = 1;
    // The classes seen so far with their indices, in increasing index order.
    std::vector<std::pair<const CRuntimeClass*, uint32_t>> m_classIndex;
};
