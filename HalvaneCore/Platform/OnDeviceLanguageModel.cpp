/*
 * Always hands back one shared model that reports itself unavailable, built on first use.
 */
#include "HalvaneCore/Platform/OnDeviceLanguageModel.h"

#include "HalvaneCore/Platform/UnavailableLanguageModel.h"

namespace halvane {

OnDeviceLanguageModel &OnDeviceLanguageModel::system()
{
    static UnavailableLanguageModel model;
    return model;
}

} // namespace halvane
