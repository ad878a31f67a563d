"""scipy.optimize.fmin on kormel's benchmark problems, measured as
simplex_bench measures kormel (and its peers GSL and NLopt): same start
points and edge length (read from `simplex_bench --start-points` on standard
input), stopping on the size of the simplex alone (xtol 1e-4, ftol infinite). Prints one line per problem:
steps, evaluations, fitness reached, time per step and the method's own time
per step and per evaluation (the run's processor time minus that of
evaluating the same points again)."""
import math
import sys
import time

import numpy as np
from scipy.optimize import fmin

TOLERANCE = 1e-4


def griewank(x):
    s, p = 0.0, 1.0
    for k, xk in enumerate(x):
        s = s + xk * xk
        p = p * math.cos(xk / math.sqrt(k + 1))
    return 1.0 / (1.0 + ((s / 4000.0 - p) + 1.0))


def rosenbrock(x):
    return 0.0 - (100.0 * (x[1] - x[0] ** 2) ** 2 + (1.0 - x[0]) ** 2)


FITNESS = {"griewank2": griewank, "griewank10": griewank, "rosenbrock2": rosenbrock}


def run(fitness, x0, alpha, visited=None):
    def minus(x):
        if visited is not None:
            visited.append(np.array(x))
        return -fitness(x)

    simplex = np.array([x0] + [x0 + alpha * np.eye(len(x0))[k] for k in range(len(x0))])
    xopt, fopt, steps, evaluations, _ = fmin(minus, x0, xtol=TOLERANCE, ftol=math.inf,
                                             maxiter=100000, maxfun=10**7, full_output=True,
                                             disp=False, initial_simplex=simplex)
    return steps, evaluations, -fopt


def main():
    print(f"{'scipy_fmin':24} {'steps':>7} {'evals':>7} {'value':>10} {'us/step':>9} "
          f"{'own ns/step':>12} {'own ns/eval':>12}")
    for line in sys.stdin:
        name, alpha, *coordinates = line.split()
        fitness = FITNESS[name]
        x0 = np.array([float(c) for c in coordinates])
        visited = []
        steps, evaluations, value = run(fitness, x0, float(alpha), visited)
        rounds = max(3, int(20000 / max(evaluations, 1)))
        start = time.process_time()
        for _ in range(rounds):
            run(fitness, x0, float(alpha))
        total = (time.process_time() - start) / rounds
        start = time.process_time()
        for _ in range(rounds):
            for x in visited:
                -fitness(x)
        objective = (time.process_time() - start) / rounds
        own = total - objective
        print(f"{'scipy_fmin/' + name:24} {steps:7d} {evaluations:7d} {value:10.6f} "
              f"{total / steps * 1e6:9.2f} {own / steps * 1e9:12.0f} {own / evaluations * 1e9:12.0f}")


if __name__ == "__main__":
    main()
