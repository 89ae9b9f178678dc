#include "core/project/Project.h"

namespace vialtrix {

Project::Project()
    : pihgrid(2, 21, 1, 1),
      estgrid(2, 24, 1, 2),
      getc(2, 10, 1, 0),
      pivgrid(2, 7, 1, 1),
      volgrid(2, 32, 1, 1),
      veggrid(2, 3, 1, 1),
      sgnivelgeo(2, 9, 1, 1),
      segrid(2, 17, 1, 1),
      gridelevacao(2, 6, 1, 1),
      slgrid(2, 9, 1, 0),
      gridlargura(2, 6, 1, 1),
      estf(2, 4, 1, 0) {}

}  // namespace vialtrix
