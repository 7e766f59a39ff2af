// The byte layout of experiment files and loading them back.
#include "RecordFiles.h"

#include "record/PointSources.h"

#include <QDataStream>

#include <gtest/gtest.h>

namespace {

// The experiment file of a record written field by field with QDataStream, independently of
// CArchive, to compare saved files with.
class ExpectedFile {
public:
    // Writes the whole file during construction, in the file's own field order, so Bytes() is
    // complete as soon as the object exists. A field added, dropped or moved in the format has to
    // be changed here by hand.
    explicit ExpectedFile(const TestRecord& r)
        : m_stream(&m_bytes, QIODevice::WriteOnly)
    {
        // QDataStream is big-endian unless told otherwise, while the file stores the low byte
        // first.
        m_stream.setByteOrder(QDataStream::LittleEndian);
        m_stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
        m_stream << qint32(1);
        // The options go in as the raw memory of the struct, so its size and member layout are
        // part of the file format.
        m_stream.writeRawData(reinterpret_cast<const char*>(&r.m_options), sizeof r.m_options);
        const SphereParams& s = r.m_sphere.params;
        Doubles({ r.m_temperature, s.Ro, s.tau, s.radius, s.Rm, s.area, s.Cm, s.C });
        Doubles({ r.m_sphere.current, r.m_sphere.vSteady });
        m_stream << qint32(r.m_sphere.measured);
        Array(r.m_sphere.v);
        Array(r.m_sphere.i);
        Fibre(r.m_nerve);
        Fibre(r.m_muscle);
        Plot(r.m_nervePlot);
        Plot(r.m_musclePlot);
        for (double value : r.positions)
            m_stream << value;
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    // Bare values with no count in front: the reader must know how many there are.
    void Doubles(std::initializer_list<double> values)
    {
        for (double value : values)
            m_stream << value;
    }
    void Array(const std::vector<double>& values)
    {
        // The count takes 16 bits here, but 32 bits for points and curves. An empty array still
        // leaves its two count bytes.
        m_stream << quint16(values.size());
        for (double value : values)
            m_stream << value;
    }
    void Fibre(const FibreExperiment& e)
    {
        const FibreParams& p = e.params;
        // Ten values, with a constant 0 in the first, sixth, eighth and tenth places whatever the
        // record holds there.
        Doubles({ 0, p.tau, p.lambda, p.radius, p.rm, 0, p.ri, 0, p.Cm, 0 });
        Doubles({ e.current, e.vSteadyAtInjection, e.vSteadyAtX });
        m_stream << qint32(e.measured);
        Array(e.v);
        Array(e.i);
    }
    // Only the first count points are stored, 24 bytes each, not the whole fixed array behind
    // them.
    void Points(const PlotPoint* points, int32_t count)
    {
        m_stream << qint32(count);
        for (int32_t n = 0; n < count; ++n)
            Doubles({ points[n].x, points[n].v, points[n].vFit });
    }
    // Order: points, V at zero, trials, fitted flag, curve. The best trial is not among them, so a
    // loaded plot has none. An empty plot takes 4 + 8 + 2 + 4 + 4 = 22 bytes.
    void Plot(const FibrePlotData& plot)
    {
        Points(plot.points, plot.pointCount);
        m_stream << plot.vAtZero << quint16(plot.trials.size());
        for (const auto& trial : plot.trials) {
            // As CArchive stores objects: the first trial in the file brings the class description
            // (new-class tag, schema 1, name length 14, name), and later ones only refer back to
            // it. 0x8001 is the class bit 0x8000 with index 1, the first entry in the archive's
            // table.
            if (m_classWritten) {
                m_stream << quint16(0x8001);
            } else {
                m_stream << quint16(0xFFFF) << quint16(1) << quint16(14);
                // Raw data, because streaming a char pointer would add a 32-bit length and a
                // terminating zero.
                m_stream.writeRawData("CCurveFitTrial", 14);
                m_classWritten = true;
            }
            Doubles({ trial->slope, trial->lambda, trial->meanSquare, trial->standardError });
        }
        m_stream << qint32(plot.fitted);
        Points(plot.curve, plot.curveCount);
    }

    // Must be declared before m_stream, which is constructed with a pointer to it.
    QByteArray m_bytes;
    QDataStream m_stream;
    // Kept across both Plot calls, since the two fibres share one archive and so one class
    // description.
    bool m_classWritten = false;
};

// Offset of the nerve trial count in a file without samples or points.
constexpr int kNerveTrialsOffset = 736;

// The 32 stored bytes of a trial, without its tag. Comparing these compares bits, so NaN equals
// the same NaN and 0 differs from -0.
QByteArray TrialBytes(const CCurveFitTrial& trial)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << trial.slope << trial.lambda << trial.meanSquare << trial.standardError;
    return bytes;
}

// A uint16 (a count or a tag) as stored.
QByteArray U16(uint16_t value)
{
    // Low byte first: 0x8001 becomes 01 80.
    const char bytes[2] = { char(value & 0xFF), char(value >> 8) };
    return QByteArray(bytes, 2);
}

// The length 6 is needed because the bytes contain zeros: without it the array would end after the
// third byte. With the 14 letters of the name the header is 20 bytes.
const QByteArray kClassHeader = QByteArray("\xFF\xFF\x01\x00\x0E\x00", 6) + "CCurveFitTrial";

} // namespace

TEST(FileLayout, EveryFieldInItsPlace)
{
    TestRecord doc;
    FillEverything(doc);
    // Reserved parameters are never set by the program; if they were, they would still be stored as 0.
    doc.m_nerve.params.reserved1 = 99;
    doc.m_muscle.params.reserved3 = -1;
    EXPECT_EQ(SaveToBytes(doc), ExpectedFile(doc).Bytes());
}

// Measured points add their sources after the electrode positions; every byte before is the file an
// independent writer of the format makes.
TEST(FileLayout, SourcesOfMeasuredPointsFollowTheUnchangedFile)
{
    TestRecord doc;
    FillEverything(doc);
    doc.m_nervePlot.sources[3] = MeasuredSource(20);
    doc.m_musclePlot.sources[0] = MeasuredSource(50);
    const QByteArray saved = SaveToBytes(doc);
    const QByteArray expected = ExpectedFile(doc).Bytes();
    // Checked first, so that the part after the expected bytes is known to exist.
    ASSERT_GT(saved.size(), expected.size());
    EXPECT_TRUE(saved.left(expected.size()) == expected);
    EXPECT_TRUE(saved.mid(expected.size()).startsWith("VLPS"));
}

TEST(FileLayout, SizeOfTypicalRecords)
{
    struct Case {
        const char* name;
        void (*change)(TestRecord&);
        int size;
    };
    // The 816 bytes already include every count, so only contents add to it: 1100 samples each of
    // v and i give 816 + 17600 = 18416. A first trial adds tag, schema, name length, name and four
    // doubles, 52 bytes in all.
    const Case cases[] = {
        { "new experiment", [](TestRecord&) {}, 816 },
        { "sphere injection", [](TestRecord& d) { FillSamples(d.m_sphere, 1100, 1); }, 816 + 2 * 1100 * 8 },
        { "muscle injection", [](TestRecord& d) { FillSamples(d.m_muscle, 11000, 1); }, 816 + 2 * 11000 * 8 },
        { "one nerve point",
            [](TestRecord& d) { FillPoints(d.m_nervePlot.points, d.m_nervePlot.pointCount, 1, 1); },
            816 + 24 },
        { "one muscle trial", [](TestRecord& d) { AddTrial(d.m_musclePlot, 1); }, 816 + 2 + 2 + 2 + 14 + 32 },
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that the changes do not add up.
        TestRecord doc;
        c.change(doc);
        EXPECT_EQ(SaveToBytes(doc).size(), c.size) << c.name;
    }
}

TEST(FileLayout, TrialsOfBothFibresShareOneClassTag)
{
    TestRecord doc;
    for (double seed : { 1.0, 2.0, 3.0 })
        AddTrial(doc.m_nervePlot, seed);
    for (double seed : { 4.0, 5.0 })
        AddTrial(doc.m_musclePlot, seed);
    const auto& nerve = doc.m_nervePlot.trials;
    const auto& muscle = doc.m_musclePlot.trials;
    const QByteArray nerveTrials = U16(3) + kClassHeader + TrialBytes(*nerve[0]) + U16(0x8001)
        + TrialBytes(*nerve[1]) + U16(0x8001) + TrialBytes(*nerve[2]);
    const QByteArray muscleTrials
        = U16(2) + U16(0x8001) + TrialBytes(*muscle[0]) + U16(0x8001) + TrialBytes(*muscle[1]);
    // Between the two lists: nerve fitted and curve count, muscle point count and V at zero.
    const int muscleTrialsOffset = kNerveTrialsOffset + nerveTrials.size() + 4 + 4 + 4 + 8;

    const QByteArray file = SaveToBytes(doc);
    // The 2-byte counts of both lists are already in the 816, hence the two subtractions: 816 +
    // 120 + 68 = 1004.
    EXPECT_EQ(file.size(), 816 + (nerveTrials.size() - 2) + (muscleTrials.size() - 2));
    EXPECT_EQ(file.mid(kNerveTrialsOffset, nerveTrials.size()).toHex(' '), nerveTrials.toHex(' '));
    EXPECT_EQ(file.mid(muscleTrialsOffset, muscleTrials.size()).toHex(' '), muscleTrials.toHex(' '));
}

TEST(FileLayout, WithoutNerveTrialsTheClassNameComesWithTheFirstMuscleTrial)
{
    TestRecord doc;
    AddTrial(doc.m_musclePlot, 1);
    AddTrial(doc.m_musclePlot, 2);
    const auto& muscle = doc.m_musclePlot.trials;
    const QByteArray muscleTrials
        = U16(2) + kClassHeader + TrialBytes(*muscle[0]) + U16(0x8001) + TrialBytes(*muscle[1]);
    const QByteArray file = SaveToBytes(doc);
    EXPECT_EQ(file.mid(kNerveTrialsOffset, 2).toHex(), "0000");
    // An empty nerve list is just its 2-byte count. The same 20 bytes as above follow it, so the
    // muscle list starts at 736 + 2 + 20 = 758.
    EXPECT_EQ(file.mid(kNerveTrialsOffset + 2 + 20, muscleTrials.size()).toHex(' '), muscleTrials.toHex(' '));
}

TEST(FileLoading, EveryFieldComesBack)
{
    TestRecord saved;
    FillEverything(saved);
    TestRecord loaded;
    // A leftover value in the record being loaded into, which loading must overwrite with the
    // stored 0.
    loaded.m_nerve.params.reserved2 = 5;
    ASSERT_EQ(LoadFromBytes(loaded, SaveToBytes(saved)), DocumentFileResult::Ok);

    EXPECT_TRUE(SameOptions(loaded.m_options, saved.m_options));
    EXPECT_EQ(loaded.m_temperature, saved.m_temperature);
    EXPECT_EQ(std::memcmp(&loaded.m_sphere.params, &saved.m_sphere.params, sizeof(SphereParams)), 0);
    EXPECT_EQ(loaded.m_sphere.current, saved.m_sphere.current);
    EXPECT_EQ(loaded.m_sphere.vSteady, saved.m_sphere.vSteady);
    EXPECT_EQ(loaded.m_sphere.measured, 1);
    EXPECT_EQ(loaded.m_sphere.v, saved.m_sphere.v);
    EXPECT_EQ(loaded.m_sphere.i, saved.m_sphere.i);
    // In each pair a is the loaded side and b the saved one.
    for (auto [a, b] :
        { std::pair { &loaded.m_nerve, &saved.m_nerve }, { &loaded.m_muscle, &saved.m_muscle } }) {
        EXPECT_EQ(std::memcmp(&a->params, &b->params, sizeof(FibreParams)), 0);
        EXPECT_EQ(a->current, b->current);
        EXPECT_EQ(a->vSteadyAtInjection, b->vSteadyAtInjection);
        EXPECT_EQ(a->vSteadyAtX, b->vSteadyAtX);
        EXPECT_EQ(a->measured, b->measured);
        EXPECT_EQ(a->v, b->v);
        EXPECT_EQ(a->i, b->i);
    }
    for (auto [a, b] : { std::pair { &loaded.m_nervePlot, &saved.m_nervePlot },
             { &loaded.m_musclePlot, &saved.m_musclePlot } }) {
        // The counts must agree before memcmp uses one of them as the length for both arrays.
        ASSERT_EQ(a->pointCount, b->pointCount);
        EXPECT_EQ(std::memcmp(a->points, b->points, sizeof(PlotPoint) * a->pointCount), 0);
        ASSERT_EQ(a->curveCount, b->curveCount);
        EXPECT_EQ(std::memcmp(a->curve, b->curve, sizeof(PlotPoint) * a->curveCount), 0);
        EXPECT_EQ(a->vAtZero, b->vAtZero);
        EXPECT_EQ(a->fitted, b->fitted);
        ASSERT_EQ(a->trials.size(), b->trials.size());
        for (size_t n = 0; n < a->trials.size(); ++n)
            EXPECT_EQ(TrialBytes(*a->trials[n]), TrialBytes(*b->trials[n])) << n;
        EXPECT_EQ(a->bestTrial, nullptr);
    }
    EXPECT_EQ(loaded.positions, saved.positions);
    EXPECT_EQ(loaded.m_nerve.params.reserved2, 0);
}

TEST(FileLoading, VersionIsReadAndIgnored)
{
    TestRecord doc;
    AddTrial(doc.m_nervePlot, 1);
    QByteArray file = SaveToBytes(doc);
    // The lowest byte of the 32-bit version, which turns 1 into 7. Saving again writes 1, not the
    // number that was read.
    file[0] = 7;
    TestRecord loaded;
    ASSERT_EQ(LoadFromBytes(loaded, file), DocumentFileResult::Ok);
    EXPECT_EQ(loaded.m_nervePlot.trials.size(), 1u);
    EXPECT_EQ(SaveToBytes(loaded)[0], 1);
}

// Null entries are valid references but carry nothing: they are dropped, never kept as a null trial.
TEST(FileLoading, NullTrialEntriesAreDropped)
{
    TestRecord doc;
    AddTrial(doc.m_nervePlot, 1);
    QByteArray file = SaveToBytes(doc);
    // Raises the count from 1 to 3 through its low byte, to cover the two null tags inserted next.
    file[kNerveTrialsOffset] = 3;
    file.insert(kNerveTrialsOffset + 2, U16(0));
    // Counted after the first insertion: count 2, null tag 2, class header 20 and trial 32 put the
    // second null right behind the real trial, at 736 + 56 = 792.
    file.insert(kNerveTrialsOffset + 4 + kClassHeader.size() + 32, U16(0));
    TestRecord loaded;
    ASSERT_EQ(LoadFromBytes(loaded, file), DocumentFileResult::Ok);
    ASSERT_EQ(loaded.m_nervePlot.trials.size(), 1u);
    EXPECT_EQ(TrialBytes(*loaded.m_nervePlot.trials[0]), TrialBytes(*doc.m_nervePlot.trials[0]));
    // The positions come last in this file, so they match only if the reader consumed exactly the
    // two bytes of each null entry.
    EXPECT_EQ(loaded.positions, doc.positions);
}
