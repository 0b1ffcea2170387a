#pragma once

// Holds the game, with time stopped and a notice shown, while the device has no
// internet connection, and lets the player retry. The connection is tested when the
// component is created, before its first frame, and after a retry; one lost while the
// scene runs is noticed by the next scene that has this component.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Check_Internet : public Component {
public:
    Ref<SceneObject> Internet_connection_Panel;  // the notice, with the retry button

    void awake() override;
    void start() override;
    void update() override;

    // Asks this frame's update to test the connection again, then reloads the scene.
    void Try_Again();

    static void reflect(TypeBuilder<Check_Internet>& t) {
        t.field("Internet_connection_Panel", &Check_Internet::Internet_connection_Panel).required();
        t.operation("Try_Again", &Check_Internet::Try_Again);
    }

private:
    void holdIfOffline();

    int Check_internet_var = 0;  // 1: test the connection again at the next update
};

}  // namespace greenlight
