/*
 * Accepts 1 to 100 characters, each alphanumeric, space, underscore or hyphen, so dots and slashes
 * are refused.
 */
#include "platform/engine/AssetName.h"

#include <cctype>

namespace Engine {

bool IsPlainAssetName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace Engine
