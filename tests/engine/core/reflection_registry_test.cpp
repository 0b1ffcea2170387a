// The component registry: look-ups by name and C++ type, fields and operations.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "content_fixture.hpp"

namespace greenlight::testing {
namespace {

// Its operations take no argument, an int, a float and a bool, and each leaves its mark on count
// or last, so a test can see which value arrived after conversion.
class Counter : public Component {
public:
    int count = 0;
    float last = 0;
    void bump() { ++count; }
    void add(int n) { count += n; }
    void set(float v) { last = v; }
    void toggle(bool on) { count = on ? 1 : 0; }
    static void reflect(TypeBuilder<Counter>& t) {
        t.field("count", &Counter::count)
            .operation("bump", &Counter::bump)
            .operation("add", &Counter::add)
            .operation("set", &Counter::set)
            .operation("toggle", &Counter::toggle);
    }
};

// A second C++ type for the look-up and duplicate-name tests. Its own reflect hides the inherited
// one, so none of Counter's fields or operations are declared for it.
class OtherCounter : public Counter {
public:
    static void reflect(TypeBuilder<OtherCounter>&) {}
};

TEST(ComponentRegistryTest, FindsTypesByNameAndCppType) {
    ComponentRegistry registry;
    const ComponentType& counter = registry.add<Counter>("Counter");
    EXPECT_EQ(registry.find("Counter"), &counter);
    EXPECT_EQ(registry.find(std::type_index(typeid(Counter))), &counter);
    EXPECT_EQ(registry.find("counter"), nullptr);  // names are exact
    // Look-up is by exact type: registering the base class does not make a derived class known.
    EXPECT_EQ(registry.find(std::type_index(typeid(OtherCounter))), nullptr);
    ASSERT_NE(counter.findField("count"), nullptr);
    EXPECT_EQ(counter.findField("Count"), nullptr);
    EXPECT_EQ(registry.all().size(), 1u);
    auto made = counter.create();
    EXPECT_NE(dynamic_cast<Counter*>(made.get()), nullptr);
}

TEST(ComponentRegistryTest, RegisteringANameTwiceKeepsTheFirst) {
    ComponentRegistry registry;
    const ComponentType& first = registry.add<Counter>("Counter");
    // The name is taken, so the call hands back the existing entry and the new C++ type is dropped
    // without an error.
    const ComponentType& second = registry.add<OtherCounter>("Counter");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.cppType, std::type_index(typeid(Counter)));
    EXPECT_EQ(registry.all().size(), 1u);
}

TEST(ComponentRegistryTest, ConcurrentRegistrationsOfOneNameGiveOneType) {
    ComponentRegistry registry;
    // One slot per thread, sized beforehand, so the threads write without sharing an element; the
    // slots are read only after the joins.
    std::vector<const ComponentType*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &registry.add<Counter>("Counter"); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(registry.all().size(), 1u);
    for (const ComponentType* t : seen) EXPECT_EQ(t, seen.front());
}

TEST(ComponentRegistryTest, OperationsConvertTheirArgument) {
    ComponentRegistry registry;
    const ComponentType& type = registry.add<Counter>("Counter");
    // Not attached to an object or scene: these operations need only the instance.
    Counter c;
    type.findOperation("bump")->invoke(c, {});
    EXPECT_EQ(c.count, 1);
    // 2.9 is cut to 2, not rounded to 3, so count goes from 1 to 3.
    type.findOperation("add")->invoke(c, 2.9f);  // a float argument to an int operation
    EXPECT_EQ(c.count, 3);
    type.findOperation("set")->invoke(c, 4);
    EXPECT_FLOAT_EQ(c.last, 4.0f);
    // Zero converts to false, which takes count from 3 to 0.
    type.findOperation("toggle")->invoke(c, 0);
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(type.findOperation("add")->argument, ArgumentKind::Int);
    EXPECT_EQ(type.findOperation("missing"), nullptr);
}

}  // namespace
}  // namespace greenlight::testing
