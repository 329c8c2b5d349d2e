// figures_reporter.h — the console table of a benchmark program, plus one figure per
// benchmark (the median when repeated, else the single run) kept for the ratios it prints last.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class FiguresReporter : public benchmark::ConsoleReporter {
  public:
    explicit FiguresReporter(bool realTime) : realTime_(realTime) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name.empty() || r.aggregate_name == "median")
                times_[r.run_name.str()] = realTime_ ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printRatios();
    }

  protected:
    // Prints the program's own ratios from times_, after the table.
    virtual void printRatios() = 0;
    std::map<std::string, double> times_;

  private:
    bool realTime_;
};
