/*
 * Runs the registered benchmarks that the command line selects, then calls StopProgram after
 * benchmark::Shutdown.
 */
#include <benchmark/benchmark.h>

#include "program_fixture.h"

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopProgram();
    return 0;
}
