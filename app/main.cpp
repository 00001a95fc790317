// The one application object. The program's entry is the framework's main(), which finds it
// because constructing it registered it.
#include "QuorvexApp.h"

CQuorvexApp theApp;
