/*
 * Holds the resolution names for both video standards and picks the list for a given one. An
 * entry's position selects the row in the base bit-rate tables, so a name inserted or moved here
 * needs the same change in the other list and both tables.
 */
#include "VideoCatalogues.h"

// The two catalogues differ only where the line count of the picture depends on the standard.
const ResolutionCatalogue kPalResolutions{
    "D1(704x576)",      "HD1(704x288)",    "BCIF(352x576)", "CIF(352x288)",    "QCIF(176x144)",
    "VGA(640x480)",     "QVGA(320x240)",   "SVCD(480x480)", "QQVGA(160x128)",  "ND1(240x192)",
    "960H(928x576)",    "720(1280x720)",   "960(1280x960)", "UXGA(1600x1200)", "1080P(1920x1080)",
    "WUXGA(1920x1200)", "2.5M(1872x1408)", "3M(2048x1536)", "5M(2560x1920)",   "1080N(944*1080)",
    "4M(2560*1440)",    "6M(3072*2048)",   "8M(3264*2448)", "12M(4000*3000)",  "4K(3840*2160)",
    "720N(640*720)",    "WSVGA(1024*576)", "NHD(640*360)",  "3M_N(1024*1536)", "4M_N(1280*1440)",
    "5M_N(1280*1920)",  "4K_N(1920*2160)",
};

// Only entries 0 to 4 and 10 differ from PAL: index 0 is 704x480 here and 704x576 there, yet both
// use the same rate row. A missing name would still compile, leaving a default-constructed last
// entry.
const ResolutionCatalogue kNtscResolutions{
    "D1(704x480)",      "HD1(704x240)",    "BCIF(352x480)", "CIF(352x240)",    "QCIF(176x120)",
    "VGA(640x480)",     "QVGA(320x240)",   "SVCD(480x480)", "QQVGA(160x128)",  "ND1(240x192)",
    "960H(928x480)",    "720(1280x720)",   "960(1280x960)", "UXGA(1600x1200)", "1080P(1920x1080)",
    "WUXGA(1920x1200)", "2.5M(1872x1408)", "3M(2048x1536)", "5M(2560x1920)",   "1080N(944*1080)",
    "4M(2560*1440)",    "6M(3072*2048)",   "8M(3264*2448)", "12M(4000*3000)",  "4K(3840*2160)",
    "720N(640*720)",    "WSVGA(1024*576)", "NHD(640*360)",  "3M_N(1024*1536)", "4M_N(1280*1440)",
    "5M_N(1280*1920)",  "4K_N(1920*2160)",
};

// Returns a reference to the shared array, not a copy; any value other than PAL gets the NTSC
// list.
const ResolutionCatalogue& Resolutions(VideoStandard standard) {
    return standard == VideoStandard::PAL ? kPalResolutions : kNtscResolutions;
}
