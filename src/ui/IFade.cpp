#include "ui/IFade.h"
