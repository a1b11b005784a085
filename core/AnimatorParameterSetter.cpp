/*
 * Hashes the parameter name once, when it is set, and writes through that hash; a frame with
 * either pointer null writes nothing.
 */
#include "core/AnimatorParameterSetter.h"

#include "core/FloatVariable.h"
#include "engine/Animator.h"

namespace ScriptableObjects::Variables {

void AnimatorParameterSetter::SetParameterName(const std::string& name) {
  ParameterName = name;
  parameterHash = engine::Animator::StringToHash(name);
}

void AnimatorParameterSetter::Update() {
  if (Animator && Variable) Animator->SetFloat(parameterHash, Variable->Value);
}

}  // namespace ScriptableObjects::Variables
