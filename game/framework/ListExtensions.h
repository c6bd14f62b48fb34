// List operations written as plain index loops, so that they allocate nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace game::ListExtensions {

// Index of the first element equal to t, or -1; QContains and QRemove build on it.
template <typename T>
int QIndexOf(const std::vector<T>& list, const T& t) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == t) return static_cast<int>(i);
    return -1;
}
template <typename T>
bool QContains(const std::vector<T>& list, const T& t) {
    return QIndexOf(list, t) >= 0;
}
// Removes just the first match: taking 7 from {5, 7, 7} leaves {5, 7}, and an absent value changes
// nothing.
template <typename T>
void QRemove(std::vector<T>& list, const T& t) {
    int i = QIndexOf(list, t);
    if (i >= 0) list.erase(list.begin() + i);
}
template <typename T>
void QRemoveLast(std::vector<T>& list) {
    if (!list.empty()) list.pop_back();
}
// An empty list yields T{} (0 for int, null for a pointer), which a caller can't tell from a
// stored value of that kind.
template <typename T>
T QFirst(const std::vector<T>& list) {
    return list.empty() ? T{} : list.front();
}
template <typename T>
T QLast(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
}
// Stops at the first match; an empty list gives false.
template <typename T, typename Predicate>
bool QAny(const std::vector<T>& list, Predicate predicate) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (predicate(list[i])) return true;
    return false;
}

}  // namespace game::ListExtensions
