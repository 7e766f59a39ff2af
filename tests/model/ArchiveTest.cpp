// The archive on its own: byte order, counts, double arrays and object tags.
#include "platform/core/Archive.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A small serialisable class of the tests' own, with a schema other than 1.
class CTestSample : public CObject {
public:
    double value = 0;
    static const CRuntimeClass classCTestSample;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTestSample; }
    void Serialize(CArchive& ar) override { ar.Exchange(value); }
};
// The name (11 characters) and the schema 3 both end up in the stored bytes, so changing either
// breaks the header expected in the object tests.
const CRuntimeClass CTestSample::classCTestSample
    = { "CTestSample", 3, []() -> std::unique_ptr<CObject> { return std::make_unique<CTestSample>(); } };

// Shares the schema and the factory of CTestSample, so a refusal can't come from a differing
// schema.
const CRuntimeClass kOtherClass
    = { "COtherSample", 3, []() -> std::unique_ptr<CObject> { return std::make_unique<CTestSample>(); } };

// The result is taken while the archive still exists, so whatever write stored must have reached
// the buffer by then, without waiting for the archive's destructor.
QByteArray Store(const std::function<void(CArchive&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::Mode::Store);
    write(ar);
    return buffer.data();
}

// Runs read over bytes with a loading archive.
void Load(const QByteArray& bytes, const std::function<void(CArchive&)>& read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::Mode::Load);
    read(ar);
}

// The cast is unchecked and the pointer is dereferenced, so pass only a non-null CTestSample. The
// value is copied out before a temporary object dies.
double ValueOf(const std::unique_ptr<CObject>& object)
{
    return static_cast<CTestSample&>(*object).value;
}

} // namespace

TEST(Archive, NumbersAreLittleEndian)
{
    const QByteArray bytes
        = Store([](CArchive& ar) { ar << int32_t(-2) << uint16_t(0x0102) << uint32_t(0x03040506) << 1.0; });
    // -2 is fffffffe and 1.0 is 3ff0000000000000 in hex; each is written lowest byte first, 18
    // bytes in all with no padding.
    EXPECT_EQ(bytes.toHex(' '), "fe ff ff ff 02 01 06 05 04 03 00 00 00 00 00 00 f0 3f");
    Load(bytes, [](CArchive& ar) {
        int32_t i;
        uint16_t s;
        uint32_t u;
        double d;
        ar >> i >> s >> u >> d;
        EXPECT_EQ(i, -2);
        EXPECT_EQ(s, 0x0102);
        EXPECT_EQ(u, 0x03040506u);
        EXPECT_EQ(d, 1.0);
        EXPECT_EQ(ar.BytesRemaining(), 0);
        // All 18 bytes are used up, so even a two-byte read must throw.
        EXPECT_THROW(ar >> s, CArchiveException);
    });
}

TEST(Archive, CountsAboveFFFEUseTheEscape)
{
    struct Case {
        uint32_t count;
        const char* hex;
    };
    // Up to 0xFFFE a count takes two bytes. 0xFFFF is itself the escape mark, so from there on the
    // mark is followed by the full count in four bytes: 0x10000 gives ffff, then 00000100.
    for (const Case c : { Case { 0, "0000" }, { 1100, "4c04" }, { 0xFFFE, "feff" },
             { 0xFFFF, "ffffffff0000" }, { 0x10000, "ffff00000100" }, { 0xFFFFFFFF, "ffffffffffff" } }) {
        const QByteArray bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes.toHex(), c.hex) << c.count;
        Load(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

TEST(Archive, DoubleArrayIsCountAndRawElements)
{
    // 70000 is 0x11170, above 0xFFFE, so the array starts with the six-byte form of the count.
    std::vector<double> values(70000);
    for (size_t n = 0; n < values.size(); ++n)
        values[n] = n * 0.5 - 3;
    const QByteArray bytes = Store([&](CArchive& ar) { ar.WriteDoubleArray(values); });
    ASSERT_EQ(bytes.size(), 6 + 70000 * 8);
    EXPECT_EQ(bytes.left(6).toHex(), "ffff70110100");
    // The old elements must be replaced, not kept in front of the loaded ones.
    std::vector<double> loaded { 1, 2, 3 };
    Load(bytes, [&](CArchive& ar) { ar.ReadDoubleArray(loaded); });
    EXPECT_EQ(loaded, values);
}

// The count is checked against what is left before anything is allocated.
TEST(Archive, ArrayCountBeyondTheStreamAllocatesNothing)
{
    // Only two doubles follow the count. 3 is the nearest count that is too large: it needs 24
    // bytes and 16 are left.
    for (uint32_t count : { 0x7FFFFFFFu, 0xFFFFFFFFu, 3u }) {
        const QByteArray bytes = Store([&](CArchive& ar) {
            ar.WriteCount(count);
            ar << 1.0 << 2.0;
        });
        std::vector<double> values;
        Load(bytes, [&](CArchive& ar) { EXPECT_THROW(ar.ReadDoubleArray(values), CArchiveException); });
        // Capacity is tested because a vector that had grown and been cleared again would still
        // have size 0.
        EXPECT_EQ(values.capacity(), 0u) << count;
    }
}

TEST(Archive, ObjectsCarryClassTagsFromOneIndexSequence)
{
    CTestSample a, b, c;
    a.value = 1.5;
    b.value = 2.5;
    c.value = 3.5;
    const QByteArray bytes = Store([&](CArchive& ar) {
        ar.WriteObject(&a);
        ar.WriteObject(nullptr);
        ar.WriteObject(&b);
        ar.WriteObject(&c);
    });
    // The first object of a class brings the mark ffff, the schema 3, the name length 11 and the
    // name, 17 bytes before its own data.
    const QByteArray header = QByteArray::fromHex("ffff03000b00") + "CTestSample";
    EXPECT_EQ(bytes.size(), header.size() + 8 + 2 + 2 * (2 + 8));
    EXPECT_EQ(bytes.left(header.size()), header);
    // After the first value come the null tag 0000 and the tag of b, 0x8001: the high bit with
    // class index 1, in place of a second header.
    EXPECT_EQ(bytes.mid(header.size() + 8, 4).toHex(), "00000180");
    EXPECT_EQ(bytes.mid(header.size() + 8 + 2 + 2 + 8, 2).toHex(), "0180");
    Load(bytes, [](CArchive& ar) {
        EXPECT_EQ(ValueOf(ar.ReadObject(&CTestSample::classCTestSample)), 1.5);
        EXPECT_EQ(ar.ReadObject(&CTestSample::classCTestSample), nullptr);
        EXPECT_EQ(ValueOf(ar.ReadObject(&CTestSample::classCTestSample)), 2.5);
        EXPECT_EQ(ValueOf(ar.ReadObject(&CTestSample::classCTestSample)), 3.5);
    });
}

// After the class (index 1) and two objects (2 and 3), only 0x8001 names a known class.
TEST(Archive, TagsOtherThanNullNewClassOrKnownClassAreRefused)
{
    CTestSample a, b;
    const QByteArray twoObjects = Store([&](CArchive& ar) {
        ar.WriteObject(&a);
        ar.WriteObject(&b);
    });
    // The first four have no high bit and aren't the null tag; 0x8000 names index 0, 0x8002 and
    // 0x8003 name objects, and 0x8004 is past the last index in use.
    for (uint16_t tag : { 0x0001, 0x0002, 0x0003, 0x7FFF, 0x8000, 0x8002, 0x8003, 0x8004, 0xFFFE }) {
        // Eight zero bytes follow the tag as the data of one object, so a wrongly accepted tag
        // would load instead of throwing at the end of the stream.
        QByteArray bytes = twoObjects + QByteArray(2, '\0') + QByteArray(8, '\0');
        bytes[twoObjects.size()] = char(tag & 0xFF);
        bytes[twoObjects.size() + 1] = char(tag >> 8);
        Load(bytes, [tag](CArchive& ar) {
            // These two reads must come first: they register the class and the objects that the
            // tag's index is tested against.
            ar.ReadObject(&CTestSample::classCTestSample);
            ar.ReadObject(&CTestSample::classCTestSample);
            EXPECT_THROW(ar.ReadObject(&CTestSample::classCTestSample), CArchiveException) << std::hex << tag;
        });
    }
}

TEST(Archive, ClassOtherThanTheExpectedOneIsRefused)
{
    CTestSample a;
    const QByteArray bytes = Store([&](CArchive& ar) { ar.WriteObject(&a); });
    Load(bytes, [](CArchive& ar) { EXPECT_THROW(ar.ReadObject(&kOtherClass), CArchiveException); });
    QByteArray otherSchema = bytes;
    // Byte 2 is the low byte of the schema, right after the two-byte mark; the name still matches,
    // so the schema alone causes the refusal.
    otherSchema[2] = 4;
    Load(otherSchema,
        [](CArchive& ar) { EXPECT_THROW(ar.ReadObject(&CTestSample::classCTestSample), CArchiveException); });
}

// A device that accepts nothing, like a file on a failing disk.
class RefusingDevice : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(Archive, StoringToADeviceThatRefusesBytesThrows)
{
    RefusingDevice device;
    // QIODevice rejects writes on a closed device by itself; opened, the failure comes from
    // writeData.
    device.open(QIODevice::WriteOnly);
    CArchive ar(&device, CArchive::Mode::Store);
    EXPECT_THROW(ar << 1.0, CArchiveException);
    EXPECT_THROW(ar.WriteDoubleArray({ 1.0 }), CArchiveException);
}
