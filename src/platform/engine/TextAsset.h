#pragma once
// A text file of the game's data (assets/data/<name>.json), named in scene data by its
// plain name: "skinDatasText": "skins". The text is read when the scene is built, so a
// missing file fails the load like any other broken reference.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"

namespace Engine {

class TextAsset {
public:
    const std::string& name() const { return mName; }
    const std::string& text() const { return mText; }
    bool empty() const { return mName.empty(); }

    // Reads assets/data/<name>.json under `assetDir`; false with `error` set when the name
    // is not plain or the file cannot be read.
    static bool Load(const std::filesystem::path& assetDir, const std::string& name, TextAsset& out, std::string& error);

private:
    std::string mName;
    std::string mText;
};

template <>
struct FieldCodec<TextAsset> {
    static void Read(const nlohmann::json& j, TextAsset& out, LoadContext& ctx);
};

}  // namespace Engine
