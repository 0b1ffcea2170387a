#pragma once

namespace greenlight {

class ComponentRegistry;

// "CollectAnimation", the flying icon of the collect effect, so that templates can name it.
void registerCollectTypes(ComponentRegistry& registry);

}  // namespace greenlight
