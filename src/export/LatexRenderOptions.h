#pragma once

#include "export/RenderOptionSet.h"

// What the LaTeX output holds besides the table: a label, a caption, centring, bold headings.
struct LatexRenderOptions : RenderOptionSet<LatexRenderOptions> {
    using RenderOptionSet::RenderOptionSet;

    static const LatexRenderOptions includeLabel;
    static const LatexRenderOptions includeCaption;
    static const LatexRenderOptions centering;
    static const LatexRenderOptions boldHeaders;
    // All four.
    static const LatexRenderOptions all;
};

inline const LatexRenderOptions LatexRenderOptions::includeLabel{1};
inline const LatexRenderOptions LatexRenderOptions::includeCaption{2};
inline const LatexRenderOptions LatexRenderOptions::centering{4};
inline const LatexRenderOptions LatexRenderOptions::boldHeaders{8};
inline const LatexRenderOptions LatexRenderOptions::all{15};
