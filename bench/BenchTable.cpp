/*
 * Rows are registered during static initialisation, times are gathered while the benchmarks run,
 * and PrintTable finally joins the two by benchmark name. Both stores are function-local statics,
 * shared by the free function and the reporter.
 */
#include "BenchTable.h"

#include <QString>

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

namespace {

// Built on first use, because constants in other source files add rows before main and the order
// of initialisation between files is not fixed.
std::vector<BenchComparison>& Comparisons()
{
    static std::vector<BenchComparison> comparisons;
    return comparisons;
}

// Seconds per iteration of every repetition of each benchmark, processor and wall time.
struct Samples {
    std::vector<double> cpu, wall;
    std::map<std::string, std::vector<double>> counters;
};
std::map<std::string, Samples>& Measured()
{
    static std::map<std::string, Samples> measured;
    return measured;
}

// Sorts its own copy. An even count averages the middle two: 1, 2, 4, 10 gives 3. The list must
// not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString FormatSeconds(double seconds)
{
    if (seconds >= 1e-1)
        return QString::asprintf("%.3f s", seconds);
    if (seconds >= 1e-4)
        return QString::asprintf("%.3f ms", seconds * 1e3);
    return QString::asprintf("%.2f us", seconds * 1e6);
}

} // namespace

bool CompareInBenchTable(const BenchComparison& comparison)
{
    Comparisons().push_back(comparison);
    return true;
}

void BenchTableReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates such as the mean would otherwise count as further samples.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // Units per second, 1000 for milliseconds: an adjusted time of 16.5 ms is stored as 0.0165
        // s, so benchmarks reported in different units can be compared.
        const double multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
        Samples& samples = Measured()[run.run_name.str()];
        samples.cpu.push_back(run.GetAdjustedCPUTime() / multiplier);
        samples.wall.push_back(run.GetAdjustedRealTime() / multiplier);
        for (const auto& [name, counter] : run.counters)
            samples.counters[name].push_back(counter.value);
    }
}

void BenchTableReporter::PrintTable(std::ostream& out) const
{
    out << "\n| What | Figure | Reference | Ratio | Goal |\n|---|---|---|---|---|\n";
    for (const BenchComparison& c : Comparisons()) {
        const auto figure = Measured().find(c.figure);
        const auto reference = Measured().find(c.reference);
        // A row needs both benchmarks, so a filtered run drops the rows it cannot fill.
        if (figure == Measured().end() || reference == Measured().end())
            continue;
        const auto values = [&c](const Samples& samples) {
            if (!c.counter.empty()) {
                const auto counter = samples.counters.find(c.counter);
                // A counter that was not reported counts as 0, which keeps the list given to
                // Median from being empty.
                return counter == samples.counters.end() ? std::vector<double> { 0.0 } : counter->second;
            }
            return c.wallTime ? samples.wall : samples.cpu;
        };
        const double f = Median(values(figure->second));
        const double r = Median(values(reference->second));
        const auto format = [&c](double value) {
            return c.counter.empty() ? FormatSeconds(value) : QString::asprintf("%.1f", value);
        };
        const QString goal = c.goal > 0 ? QString::asprintf("<= %.2f", c.goal) : QString();
        out << "| " << c.what << " | " << format(f).toStdString() << " | " << format(r).toStdString() << " | "
            << QString::asprintf("%.2f", f / r).toStdString() << " | " << goal.toStdString() << " |\n";
    }
}
