#pragma once

// The engine's calls for the web page. Each takes a request as JSON text and answers with JSON
// text: an object of results, or {"error": "..."} with the message the command line would give
// without its "quorvex-cli: " prefix. Every figure leaves as decimal text, never as a JSON
// number, so that a page never rounds a total through a double. The answer stays valid until
// the next call.

extern "C" {

/// The selectable values in the window's order: standards with their resolutions and frame
/// rates, codecs, quality grades (translated), I-frame intervals and duration counts; and
/// "plan_fields", every key a plan takes, with what a form needs to offer it: its object
/// ("cameras" or "storage"), kind, presence, bounds and default as a plan writes them, choices,
/// the most values of a list, the keys it depends on or stands instead of, and its label.
const char* quorvex_catalogues(const char* pszRequest);

/// {"indices": "S,C,R,Q,F,G,Y,MO,D,H,MI"} (as `quorvex-cli estimate --indices` takes it, or the
/// same eleven as an array of integers) gives the estimate's steps, its figure and its unit.
const char* quorvex_estimate(const char* pszRequest);

/// The shipped languages: each file's name, its own name for itself and its language tags.
const char* quorvex_languages(const char* pszRequest);

/// {"language": "Spanish"} chooses the language file as Config.ini does at start-up.
const char* quorvex_set_language(const char* pszRequest);

/// {"keys": [...]} gives {"texts": {key: text}} by the lookup and fallback of the desktop.
const char* quorvex_translate(const char* pszRequest);

/// {"plan": "<plan JSON text>", "binary": false, "parts": [...]} reads the plan as
/// `quorvex-cli plan` does and gives the parts asked for, or the refusal: "table" (the text
/// table as cells, with the language keys of its labels and the words of its values, so that a
/// page shows them in its language), "text", "json" and "csv" (the command line's outputs),
/// "canonical" (the plan in canonical JSON, every field written out: what a page's form reads
/// back) and "groups" (each group's bytes, for a chart). Without "parts", all of them; a part of
/// another name is refused. Each part of the largest plan is tens of megabytes, so a page asks
/// only for what it shows.
const char* quorvex_plan(const char* pszRequest);

/// {"plan": "<JSON text>"}: the example plan that `quorvex-cli plan --example` prints.
const char* quorvex_plan_example(const char* pszRequest);
}
