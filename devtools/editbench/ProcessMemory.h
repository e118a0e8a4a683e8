// What the benchmark's process holds: resident memory, its highest mark
// by stretch of the run, and the allocator's own account (live objects,
// free memory it keeps), read where the figures are taken.
#pragma once

#include <QPair>

class ProcessMemory
{
public:
    // Resident memory now and at its highest, in MB.
    static QPair<double, double> resident();
    // The highest resident memory since the last call, the run's highest
    // kept in `overall`.
    static double peakSinceLast(double& overall);
    // The allocator's account at `stage`, printed beside `residentMb`.
    static void account(const char* stage, double residentMb);
    // A heap profile or sample of what is live at `stage`, where asked for.
    static void dumpHeap(const char* stage);
};
