#pragma once

#include <QString>

// One title strip as the print list (`TSPRINT`) and the sample table (`DEMO`)
// hold it. A 78 strip carries its side in the A-side fields. A blank strip
// (leading blanks on a partly used sheet) has every field empty.
struct StripRow
{
    QString dispartist;
    QString titlea1, titlea2, titleb1, titleb2;
    QString infoa, infob;
    int ascript = 0; // 0 normal, 1 superscript, 2 subscript
    int bscript = 0;
    bool ep = false;
    QString bimage; // background picture file name
    QString simage; // star picture file name
    bool starprint = false;
    double startop = 0, starleft = 0, starright = 0; // inches

    bool isBlank() const
    {
        return dispartist.isEmpty() && titlea1.isEmpty() && titlea2.isEmpty() && titleb1.isEmpty()
            && titleb2.isEmpty() && infoa.isEmpty() && infob.isEmpty() && bimage.isEmpty()
            && simage.isEmpty() && !starprint;
    }
    bool operator==(const StripRow &) const = default;
};
