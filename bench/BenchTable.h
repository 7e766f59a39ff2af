#pragma once
// The table `make bench` ends with: each figure beside its reference, both measured in the same
// run, and their ratio. Absolute times on a shared machine vary from run to run; the ratios do not.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

// One line of the table: the benchmark measured, the one it is compared with, the largest ratio
// aimed for (0 when there is none) and whether wall time is compared rather than processor time
// (or a counter both report).
struct BenchComparison {
    BenchComparison(std::string what, std::string figure, std::string reference, double goal = 0,
        bool wallTime = false, std::string counter = {})
        : what(std::move(what))
        , figure(std::move(figure))
        , reference(std::move(reference))
        , goal(goal)
        , wallTime(wallTime)
        , counter(std::move(counter))
    {
    }
    std::string what;
    std::string figure;
    std::string reference;
    double goal;
    bool wallTime;
    std::string counter; // when set, this counter of both is compared in place of their times
};

// Adds a line to the table; returns true so it can initialise a namespace-scope constant.
bool CompareInBenchTable(const BenchComparison& comparison);

// Console output as usual, and the medians of every benchmark kept for the table.
class BenchTableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints the table of every comparison whose two benchmarks ran.
    void PrintTable(std::ostream& out) const;
};
