// A generated netlist for the editor benchmarks: blocks of ten lines (a subcircuit head,
// eight body lines with elements, parameters and comments, its end), about 43 bytes a line.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

namespace benchEditor
{

// Appends line number `line` of the netlist, with its LF.
inline void appendNetlistLine(std::string& out, int line)
{
    // The ten lines of a block; the one number a line may hold is the block's, or for the
    // instance line the cell it uses (formats without it ignore it).
    static constexpr const char* formats[10] = {
        ".subckt cell%06d in out vdd vss r=1k c=10p temp=27\n",
        "R1 in n1 {r} tc1=0.001 ; input resistor %d\n",
        "C1 n1 vss {c} ic=0 ; filter capacitor, low pass\n",
        "M1 out n1 vss vss nch w=1.2u l=0.18u m=1 nf=2\n",
        "M2 out n1 vdd vdd pch w=2.4u l=0.18u m=1 nf=2\n",
        "R2 out n2 4.7k tc1=0.002 ; divider top %06d\n",
        "C2 n2 vss 22p ic=0 ; divider bottom, to ground\n",
        "X1 n2 out vdd vss buf_cell_%d params: drive=2\n",
        "* end of cell %06d, 7 elements\n",
        ".ends cell%06d\n",
    };
    const int block = line / 10;
    const int kind = line % 10;
    char text[160];
    const int n = std::snprintf(text, sizeof text, formats[kind], kind == 7 ? block % 97 : block);
    out.append(text, static_cast<size_t>(n));
}

// Whole lines from line 0 on until the text holds at least `bytes` bytes (or `lines` lines).
inline std::string netlistText(long long bytes, int lines = 2000000000)
{
    std::string out;
    out.reserve(static_cast<size_t>(std::min(bytes, 60LL * lines)) + 160);
    for (int line = 0; line < lines && static_cast<long long>(out.size()) < bytes; ++line)
        appendNetlistLine(out, line);
    return out;
}

}  // namespace benchEditor
