#pragma once

// The vehicle test scene's switcher: it keeps one vehicle made from its list of
// templates as its child, at its own position, and a button swaps it for the next one
// in the list (back to the first after the last). Two more buttons restart the scene
// and quit.

#include <vector>

#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class carChanger : public Component {
public:
    std::vector<PrefabRef> cars;  // the vehicle templates, in the order the button cycles them

private:
    int carNum = 0;        // index into cars of the vehicle now made
    Ref<SceneObject> car;  // the last vehicle made; a child of this object

public:
    void start() override;

    void changeCarNumber();  // the next vehicle in place of this one
    void Restart();          // the scene from the start
    void Quit();

    SceneObject* currentCar() const { return car.get(); }
    int currentNumber() const { return carNum; }

    static void reflect(TypeBuilder<carChanger>& type);

private:
    void make();
};

}  // namespace greenlight
