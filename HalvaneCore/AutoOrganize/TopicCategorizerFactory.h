#pragma once

#include <memory>

namespace halvane {

class OnDeviceLanguageModel;
class TopicCategorizing;

// Whether topic folders can be named on this machine, and the categorizer that names them.
class TopicCategorizerFactory final
{
public:
    TopicCategorizerFactory() = delete;

    // Whether the model reports itself available now.
    static bool isOnDeviceModelAvailable(const OnDeviceLanguageModel &model);
    static bool isOnDeviceModelAvailable();
    // A categorizer over the model when it is available; none otherwise.
    static std::shared_ptr<TopicCategorizing> onDevice(OnDeviceLanguageModel &model);
    static std::shared_ptr<TopicCategorizing> onDevice();
};

} // namespace halvane
