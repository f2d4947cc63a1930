#pragma once
// Names that data uses to point at other asset files (prefabs, text assets) are plain
// names, never paths: letters, digits, space, '_' and '-', at most 100 characters. A name
// read from a level file or the store can therefore never reach outside its asset folder.
#include <string>

namespace Engine {

bool IsPlainAssetName(const std::string& name);

}  // namespace Engine
