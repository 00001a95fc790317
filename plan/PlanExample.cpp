/*
 * Supplies a ready-made plan as JSON text held in the program itself.
 */
#include "PlanDocument.h"

// The worked example of the site-plan guide, in the form WritePlanJson gives it.
std::string_view ExamplePlanJson() {
    // The view refers to a string literal, so it stays valid for the whole run. The text begins at
    // the brace, with no blank line before it, and ends with one line end.
    return R"({
  "cameras": [
    {
      "name": "Entrance",
      "standard": "PAL",
      "codec": "H265",
      "resolution": "4M",
      "quality": "Good",
      "fps": 25,
      "igap": 2,
      "count": 16,
      "hours_per_day": 24,
      "event_percent": 100,
      "audio_kbps": 0,
      "retention_days": 30
    },
    {
      "name": "Indoor",
      "standard": "PAL",
      "codec": "H264",
      "resolution": "1080P",
      "quality": "General",
      "fps": 15,
      "igap": 12,
      "count": 40,
      "hours_per_day": 24,
      "event_percent": 30,
      "audio_kbps": 0,
      "retention_days": 14
    }
  ],
  "storage": {
    "disk_tb": 8,
    "raid": "raid6",
    "disks_per_array": 8,
    "hot_spares": 0,
    "global_spares": 0,
    "fill_percent": 90
  }
}
)";
}
