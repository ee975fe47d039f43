/*
 * Keeps named floats in a short list searched from the front; a write replaces the entry with the
 * same name or appends one, so each name appears at most once.
 */
#include "engine/render/material.h"

#include <cmath>

namespace engine {

void Material::setFloat(const std::string& name, float value) {
  if (!std::isfinite(value)) value = 0;  // a NaN would poison every vertex it reaches
  for (auto& [n, v] : floats_) {
    if (n == name) {
      v = value;
      return;
    }
  }
  floats_.emplace_back(name, value);
}

float Material::getFloat(const std::string& name, float fallback) const {
  for (const auto& [n, v] : floats_) if (n == name) return v;
  return fallback;
}

bool Material::hasFloat(const std::string& name) const {
  for (const auto& p : floats_) if (p.first == name) return true;
  return false;
}

}  // namespace engine
