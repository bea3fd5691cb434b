#pragma once
// EnabledList: the components of one type that are enabled on active objects, kept by their
// OnEnable and OnDisable so the renderer never searches the whole world.

#include <algorithm>
#include <vector>

namespace eng {

template <class T>
class EnabledList {
public:
    // The one list of type T (made on first use, so it outlives static objects made later).
    static EnabledList& Of() {
        static EnabledList list;
        return list;
    }

    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    // Keeps the order of the rest (cameras and lights are chosen by it).
    void Remove(T* item) {
        items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace eng
