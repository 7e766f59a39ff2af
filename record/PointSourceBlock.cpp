/*
 * Packs the sources of measured points into a checksummed byte block and puts them back. Writing
 * gathers both fibres into a payload first, because the header needs its length, and adds the
 * checksum last. Reading checks the tag, version and length, then the checksum, then the contents,
 * and touches the plots only when both fibres have been read in full. Each source carries its
 * point's x and v, which ApplyFibre matches against the current points.
 */
#include "record/PointSourceBlock.h"

#include "platform/core/Checksum.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

constexpr char kTag[4] = { 'V', 'L', 'P', 'S' };
constexpr uint16_t kVersion = 1;
constexpr qsizetype kHeaderSize = 4 + 2 + 4; // tag, version, length
constexpr qsizetype kChecksumSize = 4;

// A double is written as the 64 bits of its representation, so it returns bit for bit, which the
// match in SameBits relies on.
template <class T> void Append(QByteArray& bytes, T value)
{
    char raw[sizeof(T)];
    if constexpr (std::is_same_v<T, double>)
        qToLittleEndian(std::bit_cast<uint64_t>(value), raw);
    else
        qToLittleEndian(value, raw);
    bytes.append(raw, sizeof raw);
}

// Reads values from the front of a byte range; every read past the end fails.
class CBlockReader {
public:
    explicit CBlockReader(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }
    // A failed read leaves the offset where it was. Values are assembled from the raw bytes, so
    // they need no alignment.
    template <class T> std::optional<T> Next()
    {
        if (m_bytes.size() - m_offset < static_cast<qsizetype>(sizeof(T)))
            return std::nullopt;
        const char* raw = m_bytes.data() + m_offset;
        m_offset += sizeof(T);
        if constexpr (std::is_same_v<T, double>)
            return std::bit_cast<double>(qFromLittleEndian<uint64_t>(raw));
        else
            return qFromLittleEndian<T>(raw);
    }
    bool AtEnd() const { return m_offset == m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    qsizetype m_offset = 0;
};

int EnteredPoints(const FibrePlotData& plot)
{
    return std::clamp(plot.pointCount, 0, FibrePlotData::kMaxPoints);
}

// Bits are compared, not values: 0.0 and -0.0 differ, and a NaN equals an identical NaN.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void AppendFibre(QByteArray& payload, const FibrePlotData& plot)
{
    const int n = EnteredPoints(plot);
    const auto measured
        = std::count_if(plot.sources, plot.sources + n, [](const PointSource& s) { return s.measured; });
    // The count goes ahead of its entries, so the reader knows where the next fibre starts. A
    // fibre takes 2 bytes plus 26 for each measured point.
    Append(payload, static_cast<uint16_t>(measured));
    for (int k = 0; k < n; ++k) {
        if (!plot.sources[k].measured)
            continue;
        Append(payload, static_cast<uint16_t>(k));
        Append(payload, plot.sources[k].current);
        Append(payload, plot.points[k].x);
        Append(payload, plot.points[k].v);
    }
}

// One measured point as the block keeps it.
struct StoredSource {
    uint16_t index;
    double current;
    double x;
    double v;
};

// The measured points of one fibre, or nothing when they are not sound: indices in the table and in
// increasing order, currents above 0 and every number finite.
std::optional<std::vector<StoredSource>> ReadFibre(CBlockReader& reader)
{
    const std::optional<uint16_t> count = reader.Next<uint16_t>();
    if (!count || *count > FibrePlotData::kMaxPoints)
        return std::nullopt;
    std::vector<StoredSource> stored;
    for (int k = 0; k < *count; ++k) {
        const auto index = reader.Next<uint16_t>();
        const auto current = reader.Next<double>();
        const auto x = reader.Next<double>();
        const auto v = reader.Next<double>();
        // Requiring each index to exceed the last also rules out two sources for one point.
        if (!index || !current || !x || !v || *index >= FibrePlotData::kMaxPoints
            || (!stored.empty() && *index <= stored.back().index))
            return std::nullopt;
        if (!std::isfinite(*current) || !(*current > 0) || !std::isfinite(*x) || !std::isfinite(*v))
            return std::nullopt;
        stored.push_back({ *index, *current, *x, *v });
    }
    return stored;
}

void ApplyFibre(const std::vector<StoredSource>& stored, FibrePlotData& plot)
{
    const int n = EnteredPoints(plot);
    for (const StoredSource& s : stored) {
        // The index is tested against the entered count before the arrays are read, as the plot
        // may hold fewer points than the block describes. A point that does not match keeps the
        // source it has.
        if (s.index < n && SameBits(plot.points[s.index].x, s.x) && SameBits(plot.points[s.index].v, s.v))
            plot.sources[s.index] = { 1, 0, s.current };
    }
}

} // namespace

QByteArray PointSourceBlock(const FibrePlotData& nerve, const FibrePlotData& muscle)
{
    const auto anyMeasured = [](const FibrePlotData& plot) {
        return std::any_of(plot.sources, plot.sources + EnteredPoints(plot),
            [](const PointSource& s) { return s.measured; });
    };
    // With nothing measured there is no block at all, rather than one with two zero counts.
    if (!anyMeasured(nerve) && !anyMeasured(muscle))
        return {};
    QByteArray payload;
    AppendFibre(payload, nerve);
    AppendFibre(payload, muscle);

    QByteArray block(kTag, sizeof kTag);
    Append(block, kVersion);
    // One measured nerve point and no measured muscle point make a payload of 2 + 26 + 2 = 30
    // bytes and a block of 10 + 30 + 4 = 44.
    Append(block, static_cast<uint32_t>(payload.size()));
    block.append(payload);
    // The tag is left out of the checksum; the reader must check the same range, from the version
    // to the end of the payload.
    Append(block, Crc32(QByteArrayView(block).sliced(sizeof kTag)));
    return block;
}

bool ApplyPointSourceBlock(QByteArrayView bytes, FibrePlotData& nerve, FibrePlotData& muscle)
{
    // At least 14 bytes are needed, which is why the two header reads below can be dereferenced
    // without a test.
    if (bytes.size() < kHeaderSize + kChecksumSize || std::memcmp(bytes.data(), kTag, sizeof kTag) != 0)
        return false;
    CBlockReader header(bytes.sliced(sizeof kTag));
    const uint16_t version = *header.Next<uint16_t>();
    const uint32_t length = *header.Next<uint32_t>();
    // The length is held to the bytes that are there before it is used for slicing; after the size
    // test above the subtraction cannot go negative.
    if (version != kVersion || length > static_cast<uint64_t>(bytes.size() - kHeaderSize - kChecksumSize))
        return false;
    const QByteArrayView checked = bytes.sliced(sizeof kTag, 2 + 4 + length);
    const QByteArrayView payload = bytes.sliced(kHeaderSize, length);
    if (qFromLittleEndian<uint32_t>(bytes.data() + kHeaderSize + length) != Crc32(checked))
        return false;

    CBlockReader reader(payload);
    const auto nerveSources = ReadFibre(reader);
    // The muscle fibre starts where the nerve fibre ended, so it can be read only after a sound
    // nerve fibre.
    const auto muscleSources = nerveSources ? ReadFibre(reader) : std::nullopt;
    // Bytes left over in the payload mean that the counts and the length disagree.
    if (!muscleSources || !reader.AtEnd())
        return false;
    ApplyFibre(*nerveSources, nerve);
    ApplyFibre(*muscleSources, muscle);
    return true;
}
