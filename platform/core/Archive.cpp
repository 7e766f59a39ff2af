/*
 * Turns numbers, counts, double arrays and whole objects into a byte stream and back, in a mode
 * fixed at construction. The other methods move their bytes through Write and Read, which check
 * the mode and turn a short transfer into an exception. WriteObject and ReadObject call the
 * object's Serialize with this same archive, so nested objects share its position and class table.
 * Saving and loading advance m_nextIndex at matching points; a class index in a tag therefore
 * names the same class both ways, provided Serialize reads in the order it wrote.
 */
#include "platform/core/Archive.h"

#include <QFileDevice>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace {

// Largest class index a two-byte class tag can carry.
constexpr uint32_t kMaxSmallClassIndex = 0x7FFE;

// The unsigned integer of the same size, for byte-order conversion.
template <class T> struct BitsOf;
// BitsOf has no general definition, so WriteValue or ReadValue on a type without a specialization
// here fails to compile.
template <> struct BitsOf<uint16_t> {
    using type = uint16_t;
};
template <> struct BitsOf<int32_t> {
    using type = uint32_t;
};
template <> struct BitsOf<uint32_t> {
    using type = uint32_t;
};
template <> struct BitsOf<double> {
    using type = uint64_t;
};
template <class T> using Bits = typename BitsOf<T>::type;

} // namespace

CArchive::CArchive(QIODevice* device, Mode mode)
    : m_device(device)
    , m_mode(mode)
{
}

// m_device stays null, which is how Read and BytesRemaining know to use m_bytes and m_position.
CArchive::CArchive(QByteArrayView bytes)
    : m_mode(Mode::Load)
    , m_bytes(bytes)
{
}

CArchive::~CArchive() = default;

void CArchive::RequireMode(Mode mode) const
{
    if (m_mode != mode)
        throw CArchiveException(mode == Mode::Store ? "archive is not storing" : "archive is not loading");
}

void CArchive::Write(const void* data, qint64 size)
{
    // Also stops an archive over bytes, which has no device, before the write below.
    RequireMode(Mode::Store);
    if (size > 0 && m_device->write(static_cast<const char*>(data), size) != size)
        throw CArchiveException("write failed");
}

void CArchive::Read(void* data, qint64 size)
{
    RequireMode(Mode::Load);
    if (size < 0 || size > BytesRemaining())
        throw CArchiveException("unexpected end of file");
    // An empty vector may pass a null pointer, which memcpy must not be given even for zero bytes.
    if (size == 0)
        return;
    if (!m_device) {
        std::memcpy(data, m_bytes.data() + m_position, static_cast<size_t>(size));
        m_position += size;
    } else if (m_device->read(static_cast<char*>(data), size) != size) {
        throw CArchiveException("unexpected end of file");
    }
}

qint64 CArchive::BytesRemaining() const
{
    if (!m_device)
        return m_bytes.size() - m_position;
    // A sequential device has no size to subtract a position from, so the bytes available now are
    // what counts.
    if (m_device->isSequential())
        return m_device->bytesAvailable();
    return std::max<qint64>(0, m_device->size() - m_device->pos());
}

// With 20 bytes left and 8 for each item, the quotient is 2: two items pass and three throw.
void CArchive::RequireBytes(uint64_t count, uint64_t bytesEach) const
{
    const auto remaining = static_cast<uint64_t>(BytesRemaining());
    // Divide rather than multiply so that a hostile count cannot overflow.
    if (bytesEach != 0 && count > remaining / bytesEach)
        throw CArchiveException("count larger than the rest of the file");
}

// Bytes are swapped on an integer of the same size, so a double keeps its exact bit pattern.
template <class T> void CArchive::WriteValue(T value)
{
    const auto bits = qToLittleEndian(std::bit_cast<Bits<T>>(value));
    Write(&bits, sizeof bits);
}

template <class T> T CArchive::ReadValue()
{
    Bits<T> bits;
    Read(&bits, sizeof bits);
    return std::bit_cast<T>(qFromLittleEndian(bits));
}

CArchive& CArchive::operator<<(int32_t value)
{
    return WriteValue(value), *this;
}
CArchive& CArchive::operator<<(uint16_t value)
{
    return WriteValue(value), *this;
}
CArchive& CArchive::operator<<(uint32_t value)
{
    return WriteValue(value), *this;
}
CArchive& CArchive::operator<<(double value)
{
    return WriteValue(value), *this;
}
// A failed read throws before the assignment, so value keeps what it held; the same goes for the
// other extraction operators.
CArchive& CArchive::operator>>(int32_t& value)
{
    return value = ReadValue<int32_t>(), *this;
}
CArchive& CArchive::operator>>(uint16_t& value)
{
    return value = ReadValue<uint16_t>(), *this;
}
CArchive& CArchive::operator>>(uint32_t& value)
{
    return value = ReadValue<uint32_t>(), *this;
}
CArchive& CArchive::operator>>(double& value)
{
    return value = ReadValue<double>(), *this;
}

void CArchive::WriteCount(uint32_t count)
{
    // 65534 takes two bytes, but 65535 takes six, since its short form would be read as the
    // escape.
    if (count < kCountEscape) {
        *this << static_cast<uint16_t>(count);
        return;
    }
    *this << kCountEscape << count;
}

uint32_t CArchive::ReadCount()
{
    const auto shortCount = ReadValue<uint16_t>();
    return shortCount == kCountEscape ? ReadValue<uint32_t>() : shortCount;
}

void CArchive::WriteDoubleArray(const std::vector<double>& values)
{
    if (values.size() > UINT32_MAX)
        throw CArchiveException("array too long");
    WriteCount(static_cast<uint32_t>(values.size()));
    // On a little-endian machine the vector's memory already has the stream's layout and goes out
    // in one write; the other branch gives the same bytes one element at a time.
    if constexpr (std::endian::native == std::endian::little) {
        Write(values.data(), static_cast<qint64>(values.size() * sizeof(double)));
    } else {
        for (double value : values)
            *this << value;
    }
}

void CArchive::ReadDoubleArray(std::vector<double>& values)
{
    const uint32_t count = ReadCount();
    // A damaged count of 0xFFFFFFFF would otherwise make resize ask for about 32 GiB.
    RequireBytes(count, sizeof(double));
    values.resize(count);
    if constexpr (std::endian::native == std::endian::little) {
        Read(values.data(), static_cast<qint64>(values.size() * sizeof(double)));
    } else {
        for (double& value : values)
            *this >> value;
    }
}

void CArchive::ExchangeDoubleArray(std::vector<double>& values)
{
    if (IsStoring())
        WriteDoubleArray(values);
    else
        ReadDoubleArray(values);
}

void CArchive::WriteClassTag(const CRuntimeClass* runtimeClass)
{
    const auto known = std::find_if(m_classIndex.begin(), m_classIndex.end(),
        [runtimeClass](const auto& entry) { return entry.first == runtimeClass; });
    if (known != m_classIndex.end()) {
        // Index 0x7FFF combined with kClassTag would give 0xFFFF, which is kNewClassTag.
        if (known->second > kMaxSmallClassIndex)
            throw CArchiveException("class index out of range");
        *this << static_cast<uint16_t>(kClassTag | known->second);
        return;
    }
    const auto nameLength = std::strlen(runtimeClass->className);
    if (nameLength > UINT16_MAX)
        throw CArchiveException("class name too long");
    *this << kNewClassTag << runtimeClass->schema << static_cast<uint16_t>(nameLength);
    Write(runtimeClass->className, static_cast<qint64>(nameLength));
    m_classIndex.emplace_back(runtimeClass, m_nextIndex++);
}

void CArchive::WriteObject(const CObject* object)
{
    if (!object) {
        *this << kNullTag;
        return;
    }
    WriteClassTag(object->GetRuntimeClass());
    // The object takes its index before Serialize, so nested objects number after it. Two objects
    // of one class without nested ones: the class gets 1 and the first object 2; the second is
    // tagged 0x8001 and gets 3.
    ++m_nextIndex;
    // Serialize serves both directions; in storing mode it only reads the object.
    const_cast<CObject*>(object)->Serialize(*this);
}

void CArchive::ReadNewClass(const CRuntimeClass* expected)
{
    const auto schema = ReadValue<uint16_t>();
    const auto nameLength = ReadValue<uint16_t>();
    // Comparing lengths first means the string below is never larger than the expected name.
    if (nameLength != std::strlen(expected->className))
        throw CArchiveException("unexpected class name");
    std::string name(nameLength, '\0');
    Read(name.data(), nameLength);
    if (name != expected->className)
        throw CArchiveException("unexpected class name");
    if (schema != expected->schema)
        throw CArchiveException("unexpected schema");
    // Takes the index WriteClassTag gave the class, before the object takes its own.
    m_classIndex.emplace_back(expected, m_nextIndex++);
}

void CArchive::RequireKnownClass(uint32_t index, const CRuntimeClass* expected) const
{
    // Indices grow along the stream, so the table is sorted by index.
    const auto entry = std::lower_bound(m_classIndex.begin(), m_classIndex.end(), index,
        [](const auto& known, uint32_t wanted) { return known.second < wanted; });
    if (entry == m_classIndex.end() || entry->second != index || entry->first != expected)
        throw CArchiveException("unknown class tag");
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass* expected)
{
    const auto tag = ReadValue<uint16_t>();
    if (tag == kNullTag)
        return nullptr;
    // Must come before the kClassTag test, because 0xFFFF has that bit set too.
    if (tag == kNewClassTag)
        ReadNewClass(expected);
    else if (tag & kClassTag)
        RequireKnownClass(tag & ~kClassTag, expected);
    else
        // A reference to an object read before: the program never writes one, and accepting it
        // would let two owners share one object.
        throw CArchiveException("unexpected object reference");
    // Mirrors the increment in WriteObject; moving it after Serialize would shift the indices of
    // classes first met inside this object.
    ++m_nextIndex;
    auto object = expected->create();
    object->Serialize(*this);
    return object;
}

void CArchive::Flush()
{
    RequireMode(Mode::Store);
    // For a device that is not a file, such as a memory buffer, the cast gives null and nothing is
    // flushed.
    auto* file = qobject_cast<QFileDevice*>(m_device);
    if (file && !file->flush())
        throw CArchiveException("write failed");
}
