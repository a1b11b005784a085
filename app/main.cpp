/*
 * Starts the engine with one scene, runs it and returns 0.
 */
#include "engine/Engine.h"
#include "engine/Log.h"

int main() {
  engine::Engine engine;
  engine.CreateScene("Boot");
  engine.Run(1);
  return 0;
}
