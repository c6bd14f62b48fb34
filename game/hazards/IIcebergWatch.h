// What the whale asks of the run about icebergs: whether one is on screen, so that it keeps back.
#pragma once

namespace game {

class IIcebergWatch {
public:
    virtual ~IIcebergWatch() = default;
    virtual bool IcebergOnScreen() const = 0;
};

}  // namespace game
