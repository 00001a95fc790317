#pragma once

#include <string>

// The files that travel with the programs, found from the folder of the running executable as
// the calculator finds Config.ini: an installation moved elsewhere names its own files. When the
// program cannot find its own path (/proc not mounted, a path longer than the system names),
// there is no answer: the working folder is never taken instead, since a page or guide found
// there would be whatever that folder holds.

/// The site planner's page: index.html in the folder "site" beside the executable; "" when the
/// program's folder cannot be found.
std::string SitePagePath();

/// The guide to site plans (site-plans.md): in the installation's documentation folder when it
/// is there, otherwise beside the executable (the Windows packages and the build tree put it
/// there). When neither exists, the documentation folder's path; "" when the program's folder
/// cannot be found.
std::string SitePlanGuidePath();

/// folder (ending in a separator) joined with a relative path written with "/" ("../share/x"):
/// each ".." takes the last component off the folder. The result uses the platform's separator.
std::string JoinRelativePath(std::string folder, const std::string& relative);
