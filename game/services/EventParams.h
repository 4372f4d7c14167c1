#pragma once
// Parameters of an analytics event, in the order they are given.
#include <string>
#include <utility>
#include <vector>

namespace plumbline {

using EventParams = std::vector<std::pair<std::string, std::string>>;

}  // namespace plumbline
