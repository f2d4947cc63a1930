#pragma once
// A fault in a scene, prefab or data file, naming where it is so a level designer can
// find it: "assets/scenes/Level 1.json: object /Gate: component StickmanFinishLevel:
// field order: expected an integer, got \"x\"".
#include <stdexcept>
#include <string>

namespace Engine {

class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string object, std::string component, std::string field, std::string message);

    const std::string& file() const { return mFile; }
    const std::string& object() const { return mObject; }
    const std::string& component() const { return mComponent; }
    const std::string& field() const { return mField; }
    const std::string& message() const { return mMessage; }

    static std::string Compose(const std::string& file, const std::string& object, const std::string& component,
                               const std::string& field, const std::string& message);

private:
    std::string mFile, mObject, mComponent, mField, mMessage;
};

}  // namespace Engine
