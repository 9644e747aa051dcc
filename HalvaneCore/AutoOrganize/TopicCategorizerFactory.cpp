/*
 * Asks the on-device language model whether it is available, and only then wraps it in an
 * AppleIntelligenceCategorizer. The overloads without parameters use the system model.
 */
#include "HalvaneCore/AutoOrganize/TopicCategorizerFactory.h"

#include "HalvaneCore/AutoOrganize/AppleIntelligenceCategorizer.h"
#include "HalvaneCore/Platform/OnDeviceLanguageModel.h"

namespace halvane {

bool TopicCategorizerFactory::isOnDeviceModelAvailable(const OnDeviceLanguageModel &model)
{
    return model.isAvailable();
}

bool TopicCategorizerFactory::isOnDeviceModelAvailable()
{
    return isOnDeviceModelAvailable(OnDeviceLanguageModel::system());
}

std::shared_ptr<TopicCategorizing> TopicCategorizerFactory::onDevice(OnDeviceLanguageModel &model)
{
    // A null categorizer makes AutoOrganizer run without topics.
    if (!isOnDeviceModelAvailable(model))
        return nullptr;
    return std::make_shared<AppleIntelligenceCategorizer>(model);
}

std::shared_ptr<TopicCategorizing> TopicCategorizerFactory::onDevice()
{
    return onDevice(OnDeviceLanguageModel::system());
}

} // namespace halvane
