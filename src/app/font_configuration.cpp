#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

std::jthread startReadingFontConfiguration()
{
    return std::jthread([] { FcInit(); });
}
