/*
 * Builds the text of a data error from its location parts, leaving out the empty ones, and keeps
 * each part for separate access.
 */
#include "platform/engine/DataError.h"

namespace Engine {

std::string DataError::Compose(const std::string& file, const std::string& object, const std::string& component,
                               const std::string& field, const std::string& message) {
    // With only component "Door", field "speed" and message "bad value", the result is "(data):
    // component Door: field speed: bad value".
    std::string out = file.empty() ? std::string("(data)") : file;
    if (!object.empty()) out += ": object " + object;
    if (!component.empty()) out += ": component " + component;
    if (!field.empty()) out += ": field " + field;
    return out + ": " + message;
}

// The base class is initialised before the members, so Compose reads the strings before they are
// moved from.
DataError::DataError(std::string file, std::string object, std::string component, std::string field, std::string message)
    : std::runtime_error(Compose(file, object, component, field, message)),
      mFile(std::move(file)),
      mObject(std::move(object)),
      mComponent(std::move(component)),
      mField(std::move(field)),
      mMessage(std::move(message)) {}

}  // namespace Engine
